#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tavrik::server {

/// All of tavrik-server. Gives its exit code: 0, 1 for a failure, or 2 for a wrong command line.
int RunCommandLine(const std::vector<std::string>& arguments, std::istream& input, std::ostream& output,
                   std::ostream& errors);

}  // namespace tavrik::server
