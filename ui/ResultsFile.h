#pragma once

#include "sim/WalkResult.h"

#include <QString>

#include <optional>
#include <vector>

// The main dialog's walks kept from one run of the program to the next: a text file of
// one line per walk, each appended and flushed the moment the walk finishes, so that a
// crash or the Enter key that ends the dialog loses nothing.
//
// A file that cannot be read (damaged, or written by another version) is never dropped
// nor written over: Load moves it aside under a name of its own and says where, and a
// fresh file starts. A name that is not a regular file (a link, a pipe, a device) is
// neither read nor written: nothing is kept for the session.
class ResultsFile {
public:
    explicit ResultsFile(QString path);

    // `$XDG_DATA_HOME/showerwalk/results.txt`, by Qt's standard locations.
    static QString DefaultPath();

    struct Loaded {
        std::vector<WalkResult> walks;
        QString problem; // for the user: what became of a file that could not be read
    };
    Loaded Load();

    // False when the walk could not be written (and nothing more is tried).
    bool Append(const WalkResult& walk);
    // Writes the file again with exactly these walks (after a removal), whole or not at all.
    bool Rewrite(const std::vector<WalkResult>& walks);

    const QString& Path() const noexcept { return m_path; }
    bool Usable() const noexcept { return m_usable; }

    // One walk as a line of the file (without its newline), and back; nullopt for a line
    // that is not one.
    static QString Line(const WalkResult& walk);
    static std::optional<WalkResult> ParseLine(const QString& line);

private:
    bool PrepareToWrite();

    QString m_path;
    bool m_usable = true; // false once the name has shown itself unfit
};
