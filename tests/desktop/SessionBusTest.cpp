// Without a session bus the program names an address that fails at once, so libdbus starts no
// bus daemon of its own; an existing bus is always used.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/SessionBus.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class SessionBusTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tintalo-bus-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (socket_ >= 0)
            ::close(socket_);
        fs::remove_all(dir_);
    }
    // A listening Unix socket at DIR/bus, as a session bus daemon leaves it.
    void MakeBusSocket() {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socket_, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string path = (dir_ / "bus").string();
        ASSERT_LT(path.size(), sizeof addr.sun_path);
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    }
    fs::path dir_;
    int socket_ = -1;
};

TEST_F(SessionBusTest, AnExistingBusIsKept) {
    EXPECT_EQ(SessionBusOverride("unix:path=/run/user/1000/bus", nullptr), std::nullopt);
    EXPECT_EQ(SessionBusOverride("unix:path=/run/user/1000/bus", dir_.c_str()), std::nullopt);
    MakeBusSocket();
    EXPECT_EQ(SessionBusOverride(nullptr, dir_.c_str()), std::nullopt);
    EXPECT_EQ(SessionBusOverride("", dir_.c_str()), std::nullopt);
}

TEST_F(SessionBusTest, NoBusMeansNoAutolaunch) {
    std::ofstream(dir_ / "bus") << "not a socket";
    for (const char* runtimeDir : {static_cast<const char*>(nullptr), "", "/nonexistent",
                                   static_cast<const char*>(dir_.c_str())}) {
        SCOPED_TRACE(runtimeDir ? runtimeDir : "(unset)");
        EXPECT_EQ(SessionBusOverride(nullptr, runtimeDir), "disabled:");
        EXPECT_EQ(SessionBusOverride("", runtimeDir), "disabled:");
    }
}

}  // namespace
}  // namespace platform
