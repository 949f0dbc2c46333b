// The application base class. The front-end creates the one application object, calls
// initGLContextAttrs, then applicationDidFinishLaunching, and the background/foreground hooks
// when the app loses or regains the screen.
#pragma once

namespace eng {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one live application, or null.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    // Returns false when the app cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace eng
