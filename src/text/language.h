#pragma once

namespace text {

// The language the interface speaks: the window's captions and messages,
// and the texts the core writes for people to read (the reasons a
// coordinate cannot be placed, the hints, the report, the names of the
// reference systems). The documents a run writes do not depend on it.
enum class Language { Italian, English };

}  // namespace text
