// The game's read-only content folder (scenes, sprites, sounds, language tables).
#pragma once

#include <string>

#include "platform/services/services.h"

namespace platform {

class ContentFolder : public ITextResources {
public:
    explicit ContentFolder(std::string root) : m_root(std::move(root)) {}
    const std::string& Root() const { return m_root; }
    std::string PathOf(const std::string& relative) const { return m_root + "/" + relative; }
    std::optional<std::string> ReadText(const std::string& path) const override;

    // The content folder of a run: the given one, else "content" beside the working folder, else the
    // folder the build was configured with.
    static std::string Locate(const std::string& given);

private:
    std::string m_root;
};

}  // namespace platform
