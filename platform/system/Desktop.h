#pragma once
// The seam to the desktop: web pages, mail links and files are handed to the
// program the desktop opens them with. The program uses the Qt implementation;
// tests install a RecordingDesktop that keeps what was asked of it.
#include <QList>
#include <QUrl>

namespace zenka::system {

class DesktopService {
public:
    virtual ~DesktopService() = default;
    // Opens `url` (http, mailto, file, ...) with the desktop's program; false
    // when the desktop has no program for it or could not start one.
    virtual bool openUrl(const QUrl &url) = 0;
    // A local file by its path.
    bool openFile(const QString &path);

    // The installed implementation (never null: the Qt one by default).
    static DesktopService &installed();
    // Installs `s` (the caller keeps ownership); nullptr restores the Qt one.
    static void install(DesktopService *s);
};

inline DesktopService &desktop() { return DesktopService::installed(); }

// The desktop itself, through QDesktopServices.
class QtDesktop : public DesktopService {
public:
    bool openUrl(const QUrl &url) override;
};

// Keeps every address it is asked to open and answers `result`; installs
// itself for its lifetime.
class RecordingDesktop : public DesktopService {
public:
    explicit RecordingDesktop(bool result = true) : result(result) { install(this); }
    ~RecordingDesktop() override { install(nullptr); }
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return result;
    }

    bool result;
    QList<QUrl> opened;
};

} // namespace zenka::system
