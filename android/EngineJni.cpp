// The engine's own JNI entry points, the ones an Android activity needs to run the game: start
// the engine at a frame size, step frames, deliver touches, keys and lifecycle events. They
// live in the Java class eng.android.EngineBridge. The JavaVM is kept from JNI_OnLoad and
// becomes the host every host call goes to.
#include <jni.h>

#include <memory>
#include <string>

#include "android/CrossPlatJni.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/Host.h"
#include "engine/host/JniHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/FrameDriver.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"

namespace {

struct Engine {
    std::unique_ptr<eng::JniHost> host;
    std::unique_ptr<eng::FrameDriver> driver;
    std::unique_ptr<GameApp> app;
};

JavaVM* gVm = nullptr;
Engine& engine() {
    static Engine e;
    return e;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    gVm = vm;
    return JNI_VERSION_1_6;
}

// Starts the engine and launches the game. assetsDir: the folder holding the asset tree;
// writableDir: the app's private folder (the store lives there).
JNIEXPORT jboolean JNICALL Java_eng_android_EngineBridge_nativeStart(JNIEnv* env, jclass,
                                                                     jint width, jint height,
                                                                     jstring assetsDir,
                                                                     jstring writableDir,
                                                                     jlong seed) {
    Engine& e = engine();
    if (e.app) return JNI_TRUE;  // the activity was recreated; the engine keeps running
    e.host = std::make_unique<eng::JniHost>(gVm);
    eng::setHost(e.host.get());
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceRoots({GetJStringContentCrossPlat(env, assetsDir)});
    files->setWritablePath(GetJStringContentCrossPlat(env, writableDir));
    if (seed != 0) {
        eng::sharedRandom().setSeed(static_cast<uint64_t>(seed));
    }
    eng::UserStore::openShared(eng::UserStore::defaultPath(files->getWritablePath()));
    e.driver = std::make_unique<eng::FrameDriver>(
        eng::Size(static_cast<float>(width), static_cast<float>(height)));
    e.app = std::make_unique<GameApp>();
    return e.driver->launch(*e.app) ? JNI_TRUE : JNI_FALSE;
}

// Steps whole frames of 1/60 s.
JNIEXPORT void JNICALL Java_eng_android_EngineBridge_nativeStep(JNIEnv*, jclass, jint frames) {
    if (engine().driver) engine().driver->step(frames);
}

// action: 0 down, 1 move, 2 up, 3 cancel. x, y in pixels from the top-left, as Android reports.
JNIEXPORT void JNICALL Java_eng_android_EngineBridge_nativeTouch(JNIEnv*, jclass, jint action,
                                                                 jint id, jfloat x, jfloat y) {
    Engine& e = engine();
    if (!e.driver) return;
    eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Vec2 p(x, win.height - y);
    switch (action) {
        case 0:
            e.driver->touchDown(p, id);
            break;
        case 1:
            e.driver->touchMove(p, id);
            break;
        case 2:
            e.driver->touchUp(p, id);
            break;
        case 3:
            e.driver->touchCancel(id);
            break;
        default:
            eng::log("engine: unknown touch action %d", action);
    }
}

// Android key codes: 4 back, 82 menu.
JNIEXPORT void JNICALL Java_eng_android_EngineBridge_nativeKey(JNIEnv*, jclass, jint keyCode,
                                                               jboolean pressed) {
    Engine& e = engine();
    if (!e.driver) return;
    eng::KeyCode key = keyCode == 4    ? eng::KeyCode::BACK
                       : keyCode == 82 ? eng::KeyCode::MENU
                                       : eng::KeyCode::OTHER;
    if (pressed) {
        e.driver->keyDown(key);
    } else {
        e.driver->keyUp(key);
    }
}

JNIEXPORT void JNICALL Java_eng_android_EngineBridge_nativePause(JNIEnv*, jclass) {
    if (engine().driver) engine().driver->enterBackground();
}

JNIEXPORT void JNICALL Java_eng_android_EngineBridge_nativeResume(JNIEnv*, jclass) {
    if (engine().driver) engine().driver->enterForeground();
}

}  // extern "C"
