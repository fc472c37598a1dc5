#pragma once

#include <QString>

#include <functional>
#include <string>

// A text file of blocks kept from one run of the program to the next, whatever they hold:
// a first line naming the format and its version, then blocks each appended and flushed
// in one write. A file that cannot be read (damaged, or another version's) is never
// dropped nor written over but moved aside under a name of its own, said in the message
// Load returns, and a fresh file starts; a name that is not a regular file (a link, a
// pipe, a device, a folder) is neither read nor written, and nothing is kept.
class KeptTextFile {
public:
    KeptTextFile(QString path, std::string format);

    // Hands the text after the first line to `read`, which takes it or says it cannot
    // (false). Returns what the user should hear of a file that could not be read (empty
    // when all is well, or when there is no file yet).
    QString Load(const std::function<bool(const std::string& blocks)>& read);
    // False when the block could not be written (and nothing more is tried).
    bool Append(const std::string& block);
    // Writes the file again holding no block, whole or not at all.
    bool Clear();

    const QString& Path() const noexcept { return m_path; }
    bool Usable() const noexcept { return m_usable; }

private:
    bool PrepareToWrite();
    bool WriteWhole(const std::string& text);
    std::string FirstLine() const { return m_format + '\n'; }

    QString m_path;
    std::string m_format; // "showerwalk-sweeps 1"
    bool m_usable = true; // false once the name has shown itself unfit
};
