// The layers of src/ and which of them a file may include: the layer table of docs/architecture.md
// ("Allowed includes"), written into the checker so that it needs nothing but the source tree. A layer is
// named by its folder below src/ with a trailing slash ("mirovan/tween/"), or "main.cpp" for the game's entry
// file.
#pragma once

#include <string>
#include <vector>

namespace layers {

// The layer a file belongs to, by the longest layer folder its path (relative to src/) starts with:
// "mirovan/tween/core/ease.h" is in "mirovan/tween/", "platform/sdl/x.h" in "platform/sdl/". Empty when the
// file lies in no layer.
std::string LayerOf(const std::string& relativePath);

// Every layer `from` may include besides itself, in table order: what the table names for it and, again and
// again, what those name. Empty for an unknown layer.
const std::vector<std::string>& AllowedFrom(const std::string& from);

// Whether a file of layer `from` may include a file of layer `to`; a layer may always include itself.
bool MayInclude(const std::string& from, const std::string& to);

// The parts of platform/, lowest first: its shared basics, its services, the scene graph and content loading.
// Every other layer sees them as platform/ itself; a part includes only itself and the parts before it.
const std::vector<std::string>& PlatformParts();

// The part of platform/ a file (relative to src/) lies in, such as "platform/scene/"; empty for any other.
std::string PartOf(const std::string& relativePath);

// The parts a file of `part` may include besides its own: those before it.
std::vector<std::string> PartsBefore(const std::string& part);

// The backends, whose headers only the backend itself and main.cpp include.
bool IsBackend(const std::string& layer);

}  // namespace layers
