// The JNI backend against a real JVM running a fixture class. The JVM runs with -Xcheck:jni and
// its messages are captured, so a pending exception that was not cleared, a leaked local
// reference or a bad argument shows up as a warning the tests look for.
#include "engine/host/JniHost.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <thread>

#include "HostTestSupport.h"

using eng::JniHost;
using hosttest::Capture;

// The JVM keeps its own allocations until the process ends; only ours are leak-checked.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\n";
}

namespace {

constexpr const char* kFixture = "hs/hostfixture/HostFixture";

std::mutex outputMutex;
std::string& jvmOutput() {
    static std::string text;
    return text;
}

jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args) {
    char buf[2048];
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    std::lock_guard<std::mutex> lock(outputMutex);
    jvmOutput() += buf;
    return n;
}

JavaVM* startJvm() {
    std::string classPath = std::string("-Djava.class.path=") + HS_HOST_FIXTURE_CLASSPATH;
    JavaVMOption options[3] = {};
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    options[2].optionString = const_cast<char*>("vfprintf");
    options[2].extraInfo = reinterpret_cast<void*>(&captureJvmOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return vm;
}

// One JVM per process; it cannot be created twice.
JavaVM* sharedJvm() {
    static JavaVM* vm = startJvm();
    return vm;
}

class JniHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(sharedJvm(), nullptr) << "JNI_CreateJavaVM failed";
        host = std::make_unique<JniHost>(sharedJvm());
        std::lock_guard<std::mutex> lock(outputMutex);
        jvmOutput().clear();
    }
    void TearDown() override {
        JNIEnv* env = host->env();
        ASSERT_NE(env, nullptr);
        EXPECT_FALSE(env->ExceptionCheck()) << "a call left an exception pending";
        std::lock_guard<std::mutex> lock(outputMutex);
        EXPECT_EQ(jvmOutput().find("WARNING"), std::string::npos) << jvmOutput();
    }
    std::string lastRecord() {
        return host->callString(kFixture, "lastRecord", "()Ljava/lang/String;").value_or("?");
    }
    Capture capture;
    std::unique_ptr<JniHost> host;
};

TEST_F(JniHostTest, StringsCrossInBothDirections) {
    const char* sig = "(Ljava/lang/String;)Ljava/lang/String;";
    struct Case {
        std::string text;
        int codePoints;
        int units;
    } cases[] = {
        {"", 0, 0},
        {"en", 2, 2},
        {"zh-rTW", 6, 6},
        {"\xe4\xb8\x96\xe7\x95\x8c", 2, 2},  // CJK
        {"\xd0\x9c\xd0\xb8\xd1\x80", 3, 3},  // Cyrillic
        {"go \xf0\x9f\x9a\x80", 4, 5},       // outside the BMP: a surrogate pair
        {std::string("a\0b", 3), 3, 3},      // an embedded NUL
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host->callString(kFixture, "echo", sig, c.text), c.text) << c.text;
        EXPECT_EQ(host->callInt(kFixture, "codePoints", "(Ljava/lang/String;)I", c.text),
                  c.codePoints)
            << c.text;
        EXPECT_EQ(host->callInt(kFixture, "units", "(Ljava/lang/String;)I", c.text), c.units)
            << c.text;
    }
    EXPECT_EQ(host->callBool(kFixture, "isNull", "(Ljava/lang/String;)Z", ""), false);
}

TEST_F(JniHostTest, NullStringResultReadsAsEmpty) {
    auto text = host->callString(kFixture, "nothing", "()Ljava/lang/String;");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "");
}

TEST_F(JniHostTest, ScalarArgumentsAndResults) {
    EXPECT_TRUE(host->callVoid(kFixture, "record",
                               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                               "Gameplay", "ScoreClassic", "Score", 120));
    EXPECT_EQ(lastRecord(), "Gameplay|ScoreClassic|Score|120");
    for (bool on : {true, false}) {
        EXPECT_TRUE(host->callVoid(kFixture, "recordFlag", "(Ljava/lang/String;Z)V", "lb", on));
        EXPECT_EQ(lastRecord(), std::string("lb|") + (on ? "true" : "false"));
        EXPECT_EQ(host->callBool(kFixture, "getFlag", "()Z"), on);
    }
    EXPECT_EQ(host->callInt(kFixture, "twice", "(I)I", -21), -42);
    EXPECT_EQ(host->callLong(kFixture, "plusOne", "(J)J", int64_t{1} << 40),
              (int64_t{1} << 40) + 1);
    EXPECT_EQ(host->callFloat(kFixture, "half", "(F)F", 0.5f), 0.25f);
    EXPECT_TRUE(capture.logs.empty());
}

// Anything the lookup cannot find is missing, logged once, with no exception left behind.
TEST_F(JniHostTest, MissingClassesAndMethodsGiveNothing) {
    struct Case {
        const char *cls, *name, *sig;
    } cases[] = {
        {"hs/hostfixture/NoSuchClass", "echo", "()V"},
        {kFixture, "noSuchMethod", "()V"},
        {kFixture, "twice", "(J)J"},                       // right name, other signature
        {kFixture, "notStatic", "()I"},                    // an instance method
        {"hs.hostfixture.HostFixture", "getFlag", "()Z"},  // dotted names are not class paths
    };
    for (const Case& c : cases) {
        capture.logs.clear();
        std::vector<eng::HostValue> args;
        if (std::string(c.sig) == "(J)J") args.push_back(int64_t{1});
        EXPECT_EQ(host->call({c.cls, c.name, c.sig}, args), std::nullopt) << c.cls << c.name;
        ASSERT_EQ(capture.logs.size(), 1u) << c.cls << c.name;
        EXPECT_NE(capture.logs[0].find(std::string(c.cls) + "." + c.name + c.sig),
                  std::string::npos)
            << capture.logs[0];
    }
}

TEST_F(JniHostTest, ExceptionsMakeTheCallMissing) {
    EXPECT_FALSE(host->callVoid(kFixture, "fail", "()V"));
    ASSERT_EQ(capture.logs.size(), 1u);
    EXPECT_NE(capture.logs[0].find("fixture failure"), std::string::npos) << capture.logs[0];
    EXPECT_EQ(
        host->callString(kFixture, "failText", "(Ljava/lang/String;)Ljava/lang/String;", "bad key"),
        std::nullopt);
    EXPECT_NE(capture.logs.back().find("bad key"), std::string::npos) << capture.logs.back();
    // The exception was cleared: the next call works.
    EXPECT_EQ(host->callInt(kFixture, "twice", "(I)I", 4), 8);
}

// Many calls of every shape must not pile up local references (-Xcheck:jni warns when a frame
// holds more than it planned for).
TEST_F(JniHostTest, CallsReleaseTheirLocalReferences) {
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(host->callString(kFixture, "echo", "(Ljava/lang/String;)Ljava/lang/String;", "x"),
                  "x");
        host->callVoid(kFixture, "record",
                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", "a", "b", "c",
                       i);
        host->callVoid(kFixture, "noSuchMethod", "()V");
        host->callVoid(kFixture, "fail", "()V");
    }
    EXPECT_EQ(lastRecord(), "a|b|c|299");
}

TEST_F(JniHostTest, ClassesCanBeFoundThroughAClassLoader) {
    JNIEnv* env = host->env();
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID getSystem =
        env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallStaticObjectMethod(loaderClass, getSystem);
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_NE(loader, nullptr);
    host->setClassLoader(loader);
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(loaderClass);

    EXPECT_EQ(host->callInt(kFixture, "twice", "(I)I", 5), 10);
    EXPECT_EQ(host->callInt("hs/hostfixture/NoSuchClass", "twice", "(I)I", 5), std::nullopt);
    host->setClassLoader(nullptr);
    EXPECT_EQ(host->callInt(kFixture, "twice", "(I)I", 6), 12);
}

// A thread the JVM has not seen is attached for the call and detached when it ends.
TEST_F(JniHostTest, CallsFromAnotherThreadAttachIt) {
    std::optional<int32_t> result;
    std::thread worker([&] { result = host->callInt(kFixture, "twice", "(I)I", 7); });
    worker.join();
    EXPECT_EQ(result, 14);
}

}  // namespace
