/*
 * Wires the headless services into one platform host and drives it by hand. The content root is
 * settled first, because both the sound system and the host are built from it. From then on time
 * moves only through Step, which runs a host frame and then the sound, while the clock follows the
 * world's own time.
 */
#include "platform/headless/headless_backend.h"

namespace platform::headless {

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

// The clock's lambda is only stored here: it reads m_host, which is built last. Services the
// caller left null fall back to this object's own, except the text shaper, which stays null.
HeadlessBackend::HeadlessBackend(Options options)
    : m_options(Resolved(std::move(options))),
      m_tempData(m_options.dataRoot.empty()),
      m_locale(m_options.systemLanguages),
      m_clock(m_options.utcStart, [this] { return m_host.GetWorld().Time(); }),
      m_sound(m_options.contentRoot),
      m_host(m_options.contentRoot, m_options.dataRoot.empty() ? m_tempData.Path() : m_options.dataRoot,
             Services{.sprites = m_options.sprites ? m_options.sprites : &m_sprites,
                      .clockRandom = &m_clock,
                      .linkOpener = &m_links,
                      .textShaper = m_options.textShaper,
                      .sound = &m_sound,
                      .systemLocale = m_options.systemLocale ? m_options.systemLocale : &m_locale}) {
    GetWorld().SetScreenSize(m_options.screenWidth, m_options.screenHeight);
}

HeadlessBackend::Options HeadlessBackend::Resolved(Options options) {
    options.contentRoot = ContentFolder::Locate(options.contentRoot);
    return options;
}

void HeadlessBackend::Step(float dt) {
    m_host.Frame(dt);
    // Players count down after the frame, so a sound started this frame has played dt by the next.
    m_sound.Step(dt);
}

void HeadlessBackend::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

}  // namespace platform::headless
