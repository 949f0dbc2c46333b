#include "engine/host/JniHost.h"

#include <pthread.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/host/internal/Utf16.h"

namespace eng {

namespace {

// Deletes a local reference when it goes out of scope.
class LocalRef {
  public:
    LocalRef(JNIEnv* env, jobject obj) : _env(env), _obj(obj) {}
    ~LocalRef() {
        if (_obj) _env->DeleteLocalRef(_obj);
    }
    LocalRef(LocalRef&& o) noexcept : _env(o._env), _obj(o._obj) { o._obj = nullptr; }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return _obj; }

  private:
    JNIEnv* _env;
    jobject _obj;
};

// Clears a pending exception; returns its text (Throwable.toString) when there was one.
bool takeException(JNIEnv* env, std::string* text) {
    if (!env->ExceptionCheck()) return false;
    LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    if (!text || !thrown.get()) return true;
    LocalRef cls(env, env->GetObjectClass(thrown.get()));
    jmethodID toString =
        env->GetMethodID(static_cast<jclass>(cls.get()), "toString", "()Ljava/lang/String;");
    if (toString) {
        LocalRef s(env, env->CallObjectMethod(thrown.get(), toString));
        if (!env->ExceptionCheck()) *text = jniStringToUtf8(env, static_cast<jstring>(s.get()));
    }
    env->ExceptionClear();
    return true;
}

// Threads we attached are detached by this key's destructor when they end.
pthread_key_t attachedKey;
pthread_once_t attachedKeyOnce = PTHREAD_ONCE_INIT;

void detachThread(void* vm) {
    static_cast<JavaVM*>(vm)->DetachCurrentThread();
}
void makeAttachedKey() {
    pthread_key_create(&attachedKey, detachThread);
}

std::string methodText(const HostMethod& m) {
    return std::string(m.classPath) + "." + std::string(m.name) + std::string(m.signature);
}

}  // namespace

std::string jniStringToUtf8(JNIEnv* env, jstring s) {
    if (!s) return {};
    jsize length = env->GetStringLength(s);
    std::u16string units(static_cast<size_t>(length), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16::toUtf8(units);
}

jstring jniNewString(JNIEnv* env, std::string_view utf8) {
    std::u16string units = utf16::fromUtf8(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

JniHost::JniHost(JavaVM* vm) : _vm(vm) {
    ENG_ASSERT(vm != nullptr, "JniHost needs a JavaVM");
}

JniHost::~JniHost() {
    setClassLoader(nullptr);
}

void JniHost::setClassLoader(jobject loader) {
    JNIEnv* e = env();
    if (!e) return;
    if (_loader) e->DeleteGlobalRef(_loader);
    _loader = loader ? e->NewGlobalRef(loader) : nullptr;
}

JNIEnv* JniHost::env() {
    if (!_vm) return nullptr;
    JNIEnv* e = nullptr;
    jint rc = _vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (rc == JNI_OK) return e;
    if (rc != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    rc = _vm->AttachCurrentThread(&e, nullptr);
#else
    rc = _vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr);
#endif
    if (rc != JNI_OK) return nullptr;
    pthread_once(&attachedKeyOnce, makeAttachedKey);
    pthread_setspecific(attachedKey, _vm);
    return e;
}

jclass JniHost::findClass(JNIEnv* e, const std::string& classPath) {
    if (!_loader) {
        jclass cls = e->FindClass(classPath.c_str());
        return takeException(e, nullptr) ? nullptr : cls;
    }
    std::string dotted = classPath;
    for (char& c : dotted)
        if (c == '/') c = '.';
    LocalRef loaderClass(e, e->GetObjectClass(_loader));
    jmethodID loadClass = e->GetMethodID(static_cast<jclass>(loaderClass.get()), "loadClass",
                                         "(Ljava/lang/String;)Ljava/lang/Class;");
    if (!loadClass || takeException(e, nullptr)) return nullptr;
    LocalRef name(e, jniNewString(e, dotted));
    if (!name.get()) {
        takeException(e, nullptr);
        return nullptr;
    }
    jobject cls = e->CallObjectMethod(_loader, loadClass, name.get());
    return takeException(e, nullptr) ? nullptr : static_cast<jclass>(cls);
}

JniHost::Outcome JniHost::invoke(const HostMethod& method, const HostSignature& sig,
                                 std::span<const HostValue> args, HostValue& result) {
    JNIEnv* e = env();
    if (!e) {
        log("host: no JNI environment for %s", methodText(method).c_str());
        return Outcome::failed;
    }
    LocalRef cls(e, findClass(e, std::string(method.classPath)));
    if (!cls.get()) return Outcome::missing;
    jclass klass = static_cast<jclass>(cls.get());
    jmethodID id = e->GetStaticMethodID(klass, std::string(method.name).c_str(),
                                        std::string(method.signature).c_str());
    if (takeException(e, nullptr) || !id) return Outcome::missing;

    std::vector<jvalue> values(args.size());
    std::vector<LocalRef> strings;
    strings.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const HostValue& a = args[i];
        switch (hostTypeOf(a)) {
            case HostType::Bool:
                values[i].z = std::get<bool>(a) ? JNI_TRUE : JNI_FALSE;
                break;
            case HostType::Int:
                values[i].i = std::get<int32_t>(a);
                break;
            case HostType::Long:
                values[i].j = std::get<int64_t>(a);
                break;
            case HostType::Float:
                values[i].f = std::get<float>(a);
                break;
            case HostType::String:
                strings.emplace_back(e, jniNewString(e, std::get<std::string>(a)));
                if (!strings.back().get()) {
                    takeException(e, nullptr);
                    log("host: cannot pass a string to %s", methodText(method).c_str());
                    return Outcome::failed;
                }
                values[i].l = strings.back().get();
                break;
            case HostType::Void:
                return Outcome::failed;  // matchArgs rules this out
        }
    }

    const jvalue* v = values.data();
    switch (sig.result) {
        case HostType::Void:
            e->CallStaticVoidMethodA(klass, id, v);
            result = std::monostate{};
            break;
        case HostType::Bool:
            result = e->CallStaticBooleanMethodA(klass, id, v) == JNI_TRUE;
            break;
        case HostType::Int:
            result = int32_t{e->CallStaticIntMethodA(klass, id, v)};
            break;
        case HostType::Long:
            result = int64_t{e->CallStaticLongMethodA(klass, id, v)};
            break;
        case HostType::Float:
            result = float{e->CallStaticFloatMethodA(klass, id, v)};
            break;
        case HostType::String: {
            LocalRef s(e, e->CallStaticObjectMethodA(klass, id, v));
            if (!e->ExceptionCheck()) result = jniStringToUtf8(e, static_cast<jstring>(s.get()));
            break;
        }
    }
    std::string thrown;
    if (takeException(e, &thrown)) {
        log("host: %s threw %s", methodText(method).c_str(), thrown.c_str());
        return Outcome::failed;
    }
    return Outcome::ok;
}

}  // namespace eng
