// The web link opens the fixed address through the desktop, and a failure says so once.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>
#include <string>

#include "platform/WebLink.h"

namespace platform {
namespace {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

TEST(WebLinkTest, OpensTheMakersAddressOnce) {
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(OpenWebSite());
    const std::string log = testing::internal::GetCapturedStderr();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.front(), QUrl(QStringLiteral("https://www.korvanet.example/tintalo")));
    EXPECT_TRUE(recorder.urls.front().isValid());
    EXPECT_EQ(log, "");
}

// The offscreen platform cannot open web pages, like a desktop without a browser.
TEST(WebLinkTest, FailureLogsExactlyOneLineNamingTheAddress) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(OpenWebSite());
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
    EXPECT_NE(log.find(kWebSiteAddress), std::string::npos) << log;
}

}  // namespace
}  // namespace platform

#include "WebLinkTest.moc"
