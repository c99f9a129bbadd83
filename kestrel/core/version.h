// The assembler's name and version as the console banner, the listing's page headers and the
// object file's closing line show it.
#pragma once

namespace kestrel {

inline constexpr char version_text[] = "KESTREL v2.1";

}  // namespace kestrel
