// EGL contexts. EglHeadlessContext: a GL ES context without any window, on Mesa's surfaceless
// platform (llvmpipe when there is no GPU). EglCurrentContext: the one someone else made
// current on this thread (an Android activity's GL view). libEGL is opened at run time, so a
// machine without it still runs, in software.
#pragma once

#include <memory>
#include <string>

#include "engine/render/GlesContext.h"

namespace eng {

class EglHeadlessContext : public GlesContext {
  public:
#if defined(__ANDROID__)
    static constexpr const char* kDefaultLibrary = "libEGL.so";
#else
    static constexpr const char* kDefaultLibrary = "libEGL.so.1";
#endif
    // Null when the library, the platform or an ES 2.0+ context is missing: the reason goes
    // to `whyNot`, or to the log without one. `library` names the EGL library to open.
    static std::unique_ptr<EglHeadlessContext> create(const std::string& library = kDefaultLibrary,
                                                      std::string* whyNot = nullptr);
    ~EglHeadlessContext() override;

    bool makeCurrent() override;
    void* getProcAddress(const char* name) override;
    struct Egl;  // the opened library and its display, shared by every context

  private:
    EglHeadlessContext() = default;
    Egl* _egl = nullptr;  // process-wide, never unloaded
    void* _display = nullptr;
    void* _context = nullptr;
};

class EglCurrentContext : public GlesContext {
  public:
    // Null, with the reason in `whyNot`, when no GL ES context is current on this thread.
    static std::unique_ptr<EglCurrentContext> adopt(
        std::string& whyNot, const std::string& library = EglHeadlessContext::kDefaultLibrary);

    // True while the adopted context is still the current one; its owner makes it current.
    bool makeCurrent() override;
    // The owner shows the frame (a GL view swaps after drawing).
    void getOutputSize(int& width, int& height) const override;
    void* getProcAddress(const char* name) override;

  private:
    EglCurrentContext() = default;
    EglHeadlessContext::Egl* _egl = nullptr;
    void* _context = nullptr;
};

}  // namespace eng
