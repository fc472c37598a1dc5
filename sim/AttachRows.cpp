#include "CMatrix.h"

#include "imaging/CDibImage.h"

template <>
void CTypedMatrix<unsigned char>::AttachRows(CDibImage& image)
{
    ReleaseData();
    // Marked external before anything can fail, so that a failed row table never frees
    // the picture's pixels.
    external = 1;
    data = image.PixelAddress(0, 0); // the top row of the picture
    ReleaseRowTable();
    rows = image.Height();
    cols = image.Width();
    rowPtr = AllocateRowTable(rows);
    // Row i of the matrix is row i from the top, whatever order the rows are stored in.
    for (int i = 0; i < rows; ++i)
        rowPtr[i] = image.PixelAddress(i, 0);
}
