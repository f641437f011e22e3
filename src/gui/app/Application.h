#pragma once

namespace varnolt {

// The program entry's work: the application object, the session, the main window and the
// event loop.
namespace Application {
int run(int argc, char *argv[]);
}

} // namespace varnolt
