// The two questions about what is at a name, for both programs: ventora
// compiles this file with its own sources, so it needs nothing but the C++
// and POSIX run time.
#pragma once

#include <string>

namespace halv {

// Whether anything is at the name itself (lstat): a link counts, one that
// leads nowhere too. The question before a name is taken, removed or asked
// about as it stands.
bool something_at(const std::string& path);
// Whether what the name leads to, every link on the way followed, is there
// (stat): a file, a folder or anything else. The question before a name is
// read or opened. False for a link that leads nowhere and for a name that
// cannot be looked at.
bool reachable_file(const std::string& path);

}  // namespace halv
