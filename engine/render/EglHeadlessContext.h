// A GL ES context without any window: EGL on Mesa's surfaceless platform (llvmpipe when there
// is no GPU). libEGL is opened at run time, so a machine without it still runs, in software.
#pragma once

#include <memory>
#include <string>

#include "engine/render/GlesContext.h"

namespace eng {

class EglHeadlessContext : public GlesContext {
  public:
    static constexpr const char* kDefaultLibrary = "libEGL.so.1";
    // Null when the library, the platform or an ES 2.0+ context is missing: the reason goes
    // to `whyNot`, or to the log without one. `library` names the EGL library to open.
    static std::unique_ptr<EglHeadlessContext> create(const std::string& library = kDefaultLibrary,
                                                      std::string* whyNot = nullptr);
    ~EglHeadlessContext() override;

    bool makeCurrent() override;
    void* getProcAddress(const char* name) override;
    // The context's ES major version (3, or 2 where only that is offered).
    int getMajorVersion() const { return _major; }

    struct Egl;  // the opened library and its display, shared by every context

  private:
    EglHeadlessContext() = default;
    Egl* _egl = nullptr;  // process-wide, never unloaded
    void* _display = nullptr;
    void* _context = nullptr;
    int _major = 0;
};

}  // namespace eng
