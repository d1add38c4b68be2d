// Whether the sized forms of operator delete that every library of this
// process calls are the executable's own, which free without the size (see
// SizedDelete.cpp). Linked into each executable that hosts the web engine.
#pragma once

namespace sized_delete {

bool ProcessUsesOurs();

}  // namespace sized_delete
