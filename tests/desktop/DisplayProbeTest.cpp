// Whether a display answers, with a listening socket standing in for a Wayland compositor.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/DisplayProbe.h"

namespace platform {
namespace {

// Each case runs in an environment built afresh. The fixture saves and clears these variables, the
// test sets the ones its row names, opens a Unix socket in a temporary runtime folder if the row
// asks for a listener, and then probes. TearDown puts the saved values back, so a variable added
// to the rows has to be listed here too.
constexpr const char* kVariables[] = {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR"};

struct ProbeCase {
    const char* name;
    std::map<std::string, std::string> environment;  // "@R" is the runtime folder
    const char* listening;  // a socket in the runtime folder with a listener, or null
    bool answers;
};

class DisplayProbeTest : public testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        for (const char* name : kVariables) {
            // Null means unset and leaves no entry; a variable set to an empty string is saved and
            // comes back empty.
            if (const char* value = std::getenv(name))
                saved_[name] = value;
            unsetenv(name);
        }
    }
    void TearDown() override {
        if (listener_ >= 0)
            close(listener_);
        for (const char* name : kVariables) {
            // Clearing first removes what the case set; a variable without a saved value then
            // stays unset.
            unsetenv(name);
            if (auto it = saved_.find(name); it != saved_.end())
                setenv(name, it->second.c_str(), 1);
        }
    }
    // "@R/elsewhere" becomes the path of elsewhere in the temporary folder; text without the mark,
    // such as "w-7", is returned unchanged.
    std::string Runtime(std::string text) const {
        for (std::size_t at; (at = text.find("@R")) != std::string::npos;)
            text.replace(at, 2, runtime_.path().toStdString());
        return text;
    }
    void Listen(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listener_, 0);
        ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Binding only creates the socket file; connections are refused until the socket listens.
        ASSERT_EQ(listen(listener_, 1), 0);
    }

    QTemporaryDir runtime_;
    std::map<std::string, std::string> saved_;
    int listener_ = -1;
};

TEST_P(DisplayProbeTest, FindsTheCompositorWhereTheClientLibraryLooks) {
    const ProbeCase& row = GetParam();
    // Set before the row's own values, so that a row can still unset it.
    setenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit().constData(), 1);
    for (const auto& [name, value] : row.environment) {
        if (value == "<unset>")
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), Runtime(value).c_str(), 1);
    }
    // The socket exists even in WithoutRuntimeFolder, so there only the missing variable can
    // explain the false.
    if (row.listening)
        Listen(Runtime(std::string("@R/") + row.listening));
    EXPECT_EQ(WaylandDisplayAnswers(), row.answers);
}

// OtherNameListening rules out falling back to wayland-0 when another name is set.
// SocketHandedOver has no listener at all: the variable alone has to count as an answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayProbeTest,
    testing::Values(
        ProbeCase{"DefaultName", {}, "wayland-0", true},
        ProbeCase{"Named", {{"WAYLAND_DISPLAY", "w-7"}}, "w-7", true},
        ProbeCase{"OtherNameListening", {{"WAYLAND_DISPLAY", "w-7"}}, "wayland-0", false},
        ProbeCase{"Path", {{"WAYLAND_DISPLAY", "@R/elsewhere"}}, "elsewhere", true},
        ProbeCase{"SocketHandedOver", {{"WAYLAND_SOCKET", "5"}}, nullptr, true},
        ProbeCase{"NobodyListens", {}, nullptr, false},
        ProbeCase{"WithoutRuntimeFolder", {{"XDG_RUNTIME_DIR", "<unset>"}}, "wayland-0", false}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform

TEST(XDisplayAnswersTest, NotWithoutAServer) {
    EXPECT_FALSE(platform::XDisplayAnswers(""));
    EXPECT_FALSE(platform::XDisplayAnswers("nonsense"));
    EXPECT_FALSE(platform::XDisplayAnswers(":9999"));
}
