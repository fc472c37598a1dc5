#pragma once

#include "ResultsStore.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

// The sweep window's finished sweeps kept from one run of the program to the next: a text
// file to which each sweep is appended and flushed, as one block, the moment it finishes,
// so that a crash or the Enter key that ends the dialog loses none that finished. A
// cancelled or stopped sweep is not kept: it is not the sweep its plan describes.
//
// As the walks' file does: a file that cannot be read (damaged, or another version's) is
// never dropped nor written over but moved aside under a name of its own, said in the
// message Load returns, and a fresh file starts; a name that is not a regular file (a
// link, a pipe, a device, a folder) is neither read nor written, and nothing is kept.
class SweepsFile {
public:
    explicit SweepsFile(QString path);

    // `$XDG_DATA_HOME/showerwalk/sweeps.txt`, by Qt's standard locations, beside the walks.
    static QString DefaultPath();

    struct Loaded {
        std::vector<SweepRecord> sweeps; // in the order they finished, each marked finished
        QString problem;                 // for the user: what became of a file that could not be read
    };
    Loaded Load();

    // False when the sweep could not be written (and nothing more is tried).
    bool Append(const SweepRecord& sweep);
    // Writes the file again holding no sweep (the user cleared them), whole or not at all.
    bool Clear();

    const QString& Path() const noexcept { return m_path; }
    bool Usable() const noexcept { return m_usable; }

    // One sweep as the file's block of lines, and the blocks of a whole file's text after
    // its first line back; nullopt for text that is not such blocks.
    static std::string Block(const SweepRecord& sweep);
    static std::optional<std::vector<SweepRecord>> ParseBlocks(const std::string& text);

private:
    bool PrepareToWrite();
    bool WriteWhole(const std::string& text);

    QString m_path;
    bool m_usable = true; // false once the name has shown itself unfit
};
