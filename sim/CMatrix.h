#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

class CDibImage;

// Abstract base of the matrices: element size and shape.
class CMatrix {
public:
    virtual int ElementSize() const = 0; // bytes per element
    virtual int GetRows() const = 0;
    virtual int GetCols() const = 0;

protected:
    CMatrix() = default;
    ~CMatrix() = default; // never deleted through the base
};

// A rows x cols array of T in one contiguous row-major block, plus a table of row
// pointers, so that element (row, column) is rowPtr[row][column] with no multiplication.
// It owns its block, or (external) wraps pixel rows that belong to someone else.
// Element access is unchecked: callers keep 0 <= row < rows and 0 <= col < cols.
// Final: its destructor is not virtual (CMatrix's is protected), so nothing may derive
// from it and be deleted as one.
template <class T>
class CTypedMatrix final : public CMatrix {
public:
    CTypedMatrix() = default;
    ~CTypedMatrix() { Release(); }
    CTypedMatrix(const CTypedMatrix&) = delete;
    CTypedMatrix& operator=(const CTypedMatrix&) = delete;

    int ElementSize() const override { return static_cast<int>(sizeof(T)); }
    int GetRows() const override { return rows; }
    int GetCols() const override { return cols; }

    // Gives the matrix the shape rows x cols. The same shape changes nothing; the same
    // element count keeps the block and its row-major contents and only re-cuts the rows;
    // any other count starts afresh with new elements. Throws std::bad_alloc, leaving the
    // matrix empty (0 x 0), when the memory cannot be had, when the block or the row table
    // would not fit in 32 bits, or for a negative count.
    void Resize(int newRows, int newCols);

    // Whether Resize accepts the shape: no negative count, and the block and the row table
    // each within 32 bits.
    static bool ShapeFits(int newRows, int newCols)
    {
        return newRows >= 0 && newCols >= 0 && FitsIn32Bits(std::int64_t{newRows} * newCols, sizeof(T))
            && FitsIn32Bits(newRows, sizeof(T*));
    }

    // Wraps the pixel rows of a bitmap, top row first, without owning them.
    void AttachRows(CDibImage& image);

    T* data = nullptr;      // rows * cols elements, row-major; owned unless external
    T** rowPtr = nullptr;   // rows pointers into data; always owned
    int rows = 0;
    int cols = 0;
    int external = 0;       // nonzero: data belongs to someone else and is never freed here

private:
    static constexpr std::uint64_t kLimit32 = std::numeric_limits<std::uint32_t>::max();

    void ReleaseData()
    {
        if (!external)
            delete[] data;
        data = nullptr;
        external = 0;
    }
    void ReleaseRowTable()
    {
        delete[] rowPtr;
        rowPtr = nullptr;
    }
    void Release()
    {
        ReleaseData();
        ReleaseRowTable();
    }
    // After a failure nothing refers to memory that was given back: the matrix is 0 x 0.
    [[noreturn]] void FailEmpty()
    {
        Release();
        rows = 0;
        cols = 0;
        throw std::bad_alloc();
    }
    // Whether count elements of elementBytes each take at most 4 GiB - 1 bytes. Divided,
    // not multiplied: a count near 2^62 times the element size would wrap in 64 bits and
    // pass.
    static bool FitsIn32Bits(std::int64_t count, std::size_t elementBytes)
    {
        return count >= 0 && static_cast<std::uint64_t>(count) <= kLimit32 / elementBytes;
    }
    // The allocations fail into FailEmpty whatever the way: a null from the no-throw form,
    // or a length the array form refuses by throwing (std::bad_array_new_length is a
    // std::bad_alloc), so that no failure leaves a shape without its memory.
    T* AllocateBlock(std::size_t count)
    {
        T* block = nullptr;
        try {
            block = new (std::nothrow) T[count]();
        } catch (const std::bad_alloc&) {
            block = nullptr;
        }
        if (!block)
            FailEmpty();
        return block;
    }
    T** AllocateRowTable(int count)
    {
        if (!FitsIn32Bits(count, sizeof(T*)))
            FailEmpty();
        if (count == 0)
            return nullptr;
        T** table = nullptr;
        try {
            table = new (std::nothrow) T*[static_cast<std::size_t>(count)];
        } catch (const std::bad_alloc&) {
            table = nullptr;
        }
        if (!table)
            FailEmpty();
        return table;
    }
};

template <class T>
void CTypedMatrix<T>::Resize(int newRows, int newCols)
{
    if (newRows == rows && newCols == cols)
        return;
    if (newRows < 0 || newCols < 0)
        FailEmpty();

    const std::int64_t newCount = std::int64_t{newRows} * newCols;
    const std::int64_t oldCount = std::int64_t{rows} * cols;
    if (newCount != oldCount || external) {
        // A wrapped block is never adopted: a wrapping matrix gets a block of its own.
        Release();
        // Both sizes are checked before anything is allocated, so that a refused row
        // table never costs the allocation of a block first.
        if (!ShapeFits(newRows, newCols))
            FailEmpty();
        if (newCount > 0)
            data = AllocateBlock(static_cast<std::size_t>(newCount));
        rowPtr = AllocateRowTable(newRows);
    } else if (newRows != rows) {
        ReleaseRowTable();
        rowPtr = AllocateRowTable(newRows);
    }

    rows = newRows;
    cols = newCols;
    for (int i = 0; i < rows; ++i)
        rowPtr[i] = data + std::ptrdiff_t{i} * cols;
    external = 0;
}

template <>
void CTypedMatrix<unsigned char>::AttachRows(CDibImage& image);
