#pragma once

namespace varnolt {

// The program entry: the toolkit, the session over the standard folders, the program (its
// start order is Program's constructor) and the event loop.
namespace Application {
int run(int argc, char *argv[]);
}

} // namespace varnolt
