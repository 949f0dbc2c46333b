// Host calls over JNI: each call finds the class and the static method again, converts the
// arguments, calls, converts the result and deletes every local reference it made. A missing
// class or method, or a Java exception thrown by the call, makes the call missing; the pending
// exception is cleared and logged.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "engine/host/HostCaller.h"

namespace eng {

class JniHost : public HostCaller {
  public:
    // vm must outlive this object. Threads that are not attached yet are attached on their first
    // call and detached when they end.
    explicit JniHost(JavaVM* vm);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Finds classes through this class loader (for example the activity's) instead of FindClass,
    // which on a thread attached from native code sees only system classes. Null goes back to
    // FindClass. Keeps a global reference.
    void setClassLoader(jobject loader);

    // The calling thread's environment, attaching the thread when needed; null when that fails.
    JNIEnv* env();

  protected:
    Outcome invoke(const HostMethod& method, const HostSignature& sig,
                   std::span<const HostValue> args, HostValue& result) override;

  private:
    jclass findClass(JNIEnv* env, const std::string& classPath);

    JavaVM* _vm;                // not owned
    jobject _loader = nullptr;  // global reference, or null to use FindClass
};

// String conversions for native callbacks and the bridge; a null jstring reads as "".
std::string jniStringToUtf8(JNIEnv* env, jstring s);
// A new local reference (the caller deletes it); null only when the JVM is out of memory.
jstring jniNewString(JNIEnv* env, std::string_view utf8);

}  // namespace eng
