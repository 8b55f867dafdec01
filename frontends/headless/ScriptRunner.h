// Runs a driver script line by line against a session.
#pragma once

#include <iosfwd>

#include "frontends/headless/Session.h"

namespace frontends::headless {

// The exit status of the driver: 0 at the end of the input or after quit, 2 on a malformed
// or failing line (after printing "error: line N: ..." to err, without saving).
int RunScript(Session& session, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace frontends::headless
