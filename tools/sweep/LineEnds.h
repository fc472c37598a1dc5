#pragma once

#include <string>

namespace sweep {

// A file's text with every CR LF line end made LF alone, the tool's own. A sweep file
// that went through a Windows editor, a copy in text mode or a mail comes back with CR LF;
// it holds the same rows, and merge and resume read it as the file the tool wrote. A CR
// anywhere else is left, for the row checks to find.
std::string LfLineEnds(const std::string& text);

} // namespace sweep
