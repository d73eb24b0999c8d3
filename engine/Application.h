// The application delegate the run loop calls: once when launching has finished, and when the app goes
// to the background or comes back. One instance per process.
#pragma once

namespace tk {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live instance, or null.
    static Application* getInstance();

    // Builds the first scene; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace tk
