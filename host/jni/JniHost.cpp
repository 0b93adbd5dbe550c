/*
 * Carries host calls over to static methods of one Java class through JNI. The constructor finds
 * the class and keeps a global reference; findStaticMethod turns a name and signature into a
 * method ID, which callers hold as a HostMethodHandle. The three calls then follow the same steps:
 * get the current thread's environment, convert the arguments, call, and clear a Java exception,
 * so that a failure gives the default result and leaves nothing pending for the next JNI call.
 * Texts go to Java as UTF-16 and come back as UTF-8 bytes.
 */
#include "host/jni/JniHost.h"

#include "engine/core/Log.h"

#include <vector>

namespace host {

namespace {

// UTF-8 to UTF-16; a byte that does not start a valid sequence becomes U+FFFD.
std::u16string toUtf16(const std::string& text) {
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte such as 0x80 matches no pattern and gets length 0, which is invalid.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses codes written with more bytes than they need (0xC0 0x80 decodes to 0, below the
        // 0x80 that two bytes require), codes beyond Unicode's range, and surrogates, which are
        // not characters by themselves.
        valid = valid && code >= smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            out.push_back(u'\uFFFD');
            // Moves on by one byte only, so a valid character right after a broken sequence is
            // still read.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Codes above 0xFFFF take a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
            // 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

jmethodID toMethod(HostMethodHandle handle) {
    return reinterpret_cast<jmethodID>(handle);
}

// Detaches a thread that JniHost attached when the thread ends, so the VM does not wait for it at shutdown.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};
// Set only where currentEnv attaches the thread itself, so threads that already belonged to the VM
// are never detached from here.
thread_local AttachedThread attachedThread;

} // namespace

// The arguments of one call as JNI values. It owns the local references to the strings it makes,
// so it must outlive the call; deleting them at the end matters on attached threads, where no
// return to Java would free them.
class JniHost::Arguments {
public:
    Arguments(JNIEnv* env, const HostArguments& arguments) : m_env(env) {
        for (const HostArgument& argument : arguments) {
            // A failed string leaves an exception pending, under which no further JNI call may be made.
            if (m_failed) {
                break;
            }
            jvalue value{};
            if (const int32_t* number = std::get_if<int32_t>(&argument)) {
                value.i = *number;
            } else {
                std::u16string text = toUtf16(std::get<std::string>(argument));
                jstring string =
                    env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
                m_failed = m_failed || string == nullptr;
                m_strings.push_back(string);
                value.l = string;
            }
            m_values.push_back(value);
        }
    }
    ~Arguments() {
        for (jstring string : m_strings) {
            if (string) {
                m_env->DeleteLocalRef(string);
            }
        }
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    // False when a string could not be made (an exception is then pending).
    [[nodiscard]] bool isComplete() const { return !m_failed; }
    [[nodiscard]] const jvalue* values() const { return m_values.empty() ? nullptr : m_values.data(); }

private:
    JNIEnv* m_env;
    std::vector<jvalue> m_values;
    std::vector<jstring> m_strings;
    bool m_failed = false;
};

JniHost::JniHost(JNIEnv* env, const char* activityClass) {
    if (env->GetJavaVM(&m_vm) != JNI_OK) {
        engine::log("HOST: Java host not started (%s): no Java VM", activityClass);
        m_vm = nullptr;
        return;
    }
    jclass found = env->FindClass(activityClass);
    if (clearException(env, "FindClass") || found == nullptr) {
        engine::log("HOST: Java host has no methods (%s): class not found", activityClass);
        return;
    }
    // A local reference ends when the native method returns to Java, and later calls come from
    // other stack frames, so the class is kept by a global one.
    m_class = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
}

JniHost::~JniHost() {
    if (m_class == nullptr) {
        return;
    }
    if (JNIEnv* env = currentEnv()) {
        env->DeleteGlobalRef(m_class);
    }
}

// A JNIEnv belongs to one thread, so it is asked for at each use and not stored. A thread unknown
// to the VM is attached once and stays attached until it ends.
JNIEnv* JniHost::currentEnv() {
    if (m_vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint state = m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            engine::log("HOST: Java call skipped: cannot attach this thread to the Java VM");
            return nullptr;
        }
        attachedThread.vm = m_vm;
    } else if (state != JNI_OK) {
        engine::log("HOST: Java call skipped: the Java VM refuses this thread (%d)", static_cast<int>(state));
        return nullptr;
    }
    return env;
}

// Returns true when an exception was pending, which tells the caller to ignore the result of the
// JNI call. It must run before the next ordinary JNI call.
bool JniHost::clearException(JNIEnv* env, const char* during) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    engine::log("HOST: Java exception during %s: cleared, the call gives its default", during);
    env->ExceptionDescribe(); // prints the Java stack trace and clears the exception
    return true;
}

HostMethodHandle JniHost::findStaticMethod(const std::string& name, const std::string& signature) {
    JNIEnv* env = currentEnv();
    if (env == nullptr || m_class == nullptr) {
        return 0;
    }
    jmethodID method = env->GetStaticMethodID(m_class, name.c_str(), signature.c_str());
    if (env->ExceptionCheck()) {
        // NoSuchMethodError: an expected answer, reported by the bridge as a missing method.
        env->ExceptionClear();
        return 0;
    }
    return reinterpret_cast<HostMethodHandle>(method);
}

void JniHost::callVoid(HostMethodHandle method, const HostArguments& arguments) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return;
    }
    Arguments values(env, arguments);
    if (values.isComplete()) {
        env->CallStaticVoidMethodA(m_class, toMethod(method), values.values());
    }
    // Runs even when the call was skipped, because a string that could not be made has left its
    // exception pending.
    clearException(env, "a void call");
}

bool JniHost::callBool(HostMethodHandle method, const HostArguments& arguments) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return false;
    }
    Arguments values(env, arguments);
    jboolean result = JNI_FALSE;
    if (values.isComplete()) {
        result = env->CallStaticBooleanMethodA(m_class, toMethod(method), values.values());
    }
    // The exception check comes first so that it always runs; after an exception the result has no
    // meaning.
    return !clearException(env, "a boolean call") && result == JNI_TRUE;
}

std::string JniHost::callString(HostMethodHandle method, const HostArguments& arguments) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return {};
    }
    Arguments values(env, arguments);
    jobject result = nullptr;
    if (values.isComplete()) {
        result = env->CallStaticObjectMethodA(m_class, toMethod(method), values.values());
    }
    // The exception must be cleared even if the result is null, hence the order of the two tests.
    // A Java null becomes an empty text.
    if (clearException(env, "a text call") || result == nullptr) {
        return {};
    }
    std::string text = toUtf8(env, static_cast<jstring>(result));
    env->DeleteLocalRef(result);
    return text;
}

// Lets Java encode the text with String.getBytes, since JNI's own GetStringUTFChars gives modified
// UTF-8, which writes NUL as two bytes and characters above U+FFFF as two encoded surrogates. A
// NUL thus arrives as a plain zero byte, which HostMethod::callString can detect.
std::string JniHost::toUtf8(JNIEnv* env, jstring text) {
    jclass stringClass = env->GetObjectClass(text);
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    env->DeleteLocalRef(stringClass);
    if (clearException(env, "String.getBytes look-up")) {
        return {};
    }
    jstring charset = env->NewStringUTF("utf-8");
    if (clearException(env, "NewStringUTF")) {
        return {};
    }
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
    env->DeleteLocalRef(charset);
    if (clearException(env, "String.getBytes") || bytes == nullptr) {
        return {};
    }
    // Sized from the array before copying, so zero bytes inside the text are kept and an empty
    // array gives an empty text.
    std::string utf8(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(utf8.size()), reinterpret_cast<jbyte*>(utf8.data()));
    env->DeleteLocalRef(bytes);
    return utf8;
}

} // namespace host
