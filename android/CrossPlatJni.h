// String arguments of the game's native callbacks: a host string as a native UTF-8 string; a
// null host string reads as the empty string.
#pragma once

#include <jni.h>

#include <string>

#include "engine/host/JniHost.h"

inline std::string GetJStringContentCrossPlat(JNIEnv* env, jstring s) {
    return eng::jniStringToUtf8(env, s);
}
