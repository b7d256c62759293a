// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "xsession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <xcb/randr.h>

#include <cstdio>
#include <memory>

namespace {
// Starts an X server that chooses its own display number; returns the
// display's name once it accepts clients, or nothing.
QString startServer(QProcess &server, const QString &program, const QStringList &arguments)
{
    // With -displayfd 1 the server picks a free display and writes its number to standard output.
    // -noreset keeps it from starting over when its last client leaves, which happens between the
    // short-lived tools run here.
    const QStringList args =
        QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset")} +
        arguments;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(program, args);
    if (!server.waitForStarted(5000))
        return QString();
    QDeadlineTimer deadline(15000);
    QByteArray line;
    // Reads on until the newline, as the number may come in pieces: "1" could be the start of
    // "12". The deadline covers all reads together, and a server that has died ends the loop
    // early.
    while (!line.contains('\n') && !deadline.hasExpired()) {
        if (server.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            line += server.readAllStandardOutput();
        else if (server.state() != QProcess::Running)
            break;
    }
    // "99" and a newline become ":99"; without the newline the result is empty, which means no
    // usable display.
    return line.contains('\n') ? QLatin1Char(':') + QString::fromLatin1(line.trimmed()) : QString();
}
} // namespace

XSession::XSession(const QStringList &screens)
{
    QStringList args;
    // Each entry becomes a separate X screen: "1280x800x24", "640x400x24" give -screen 0
    // 1280x800x24 -screen 1 640x400x24.
    for (int i = 0; i < screens.size(); ++i)
        args << QStringLiteral("-screen") << QString::number(i) << screens.at(i);
    displayName = startServer(server, QStringLiteral("Xvfb"), args);
}

// Offers several monitors on one X screen. Xephyr makes one monitor of each -screen argument, but
// is itself a client of an X server, so an Xvfb is started first to hold its windows.
XSession::XSession(const QList<QSize> &monitors)
{
    QSize whole;
    QStringList args;
    for (const QSize &m : monitors) {
        whole = QSize(whole.width() + m.width(), qMax(whole.height(), m.height()));
        args << QStringLiteral("-screen")
             << QStringLiteral("%1x%2x24").arg(m.width()).arg(m.height());
    }
    const QString hostDisplay =
        startServer(host, QStringLiteral("Xvfb"),
                    {QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("%1x%2x24").arg(whole.width()).arg(whole.height())});
    // Without a host Xephyr is not started, and displayName stays empty.
    if (hostDisplay.isEmpty())
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), hostDisplay);
    // Only Xephyr is pointed at the host; programs run later get displayName from environment().
    server.setProcessEnvironment(env);
    // A black root: what lies beside the monitors shows as nothing.
    displayName = startServer(server, QStringLiteral("Xephyr"),
                              args << QStringLiteral("+xinerama") << QStringLiteral("-br"));
}

bool XSession::startWindowManager()
{
    // Takes displayName as it is now, so the server must be up before this is called.
    manager.setProcessEnvironment(environment());
    manager.setStandardOutputFile(QProcess::nullDevice());
    manager.setStandardErrorFile(QProcess::nullDevice());
    manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!manager.waitForStarted(5000))
        return false;
    // It manages the screen once it names its check window on the root.
    QByteArray out;
    return waitUntil(
        [&] {
            // run() leaves its output alone on a timeout, so without this an old answer would be
            // read again.
            out.clear();
            run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &out);
            // xprop prints these words only when the property is set on the root.
            return out.contains("window id");
        },
        15000, [&] { return QStringLiteral("xprop -root: ") + QString::fromUtf8(out.trimmed()); });
}

QMargins XSession::frameExtents(quint64 window) const
{
    QByteArray out;
    run(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")},
        &out);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
            .match(QString::fromLatin1(out));
    // A window without the property, or a failed xprop, gives zero margins.
    if (!m.hasMatch())
        return QMargins();
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom.
    // "= 1, 2, 20, 5" therefore becomes QMargins(1, 20, 2, 5).
    return QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(),
                    m.captured(4).toInt());
}

XSession::~XSession()
{
    // In reverse order of starting: the window manager is a client of the server, and a Xephyr
    // server is a client of the host.
    for (QProcess *p : {&manager, &server, &host}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

void XSession::kill()
{
    // Ends the server the programs are connected to; a host below it runs on until the destructor.
    server.kill();
    server.waitForFinished(5000);
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), displayName);
    // Makes Qt programs use this X display even when the test itself runs under another platform
    // plugin.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

bool XSession::run(const QString &program, const QStringList &arguments, QByteArray *output,
                   int timeoutMs) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, arguments);
    // After a timeout the process is killed and collected here, and output is left untouched.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    // Handed over before the status is judged, so a caller gets the text of a program that failed
    // too.
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool XSession::xdotool(const QStringList &arguments) const
{
    return run(QStringLiteral("xdotool"), arguments);
}

QImage XSession::screenshot(int screen) const
{
    QByteArray png;
    // The screen number is appended to the display: ":99" and 1 give ":99.1".
    const QString target = displayName + QLatin1Char('.') + QString::number(screen);
    if (!run(QStringLiteral("import"),
             {QStringLiteral("-display"), target, QStringLiteral("-window"), QStringLiteral("root"),
              QStringLiteral("png:-")},
             &png, 20000))
        return QImage();
    // The pixel functions at the end of the file read rows as 32-bit QRgb values, which this
    // format provides.
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

namespace {
// xcb allocates replies with malloc and leaves them to the caller; this frees them on each way
// out.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T *data)
{
    return Reply<T>(data, &std::free);
}
} // namespace

// Resizes a running screen through RandR: finds a mode of the wanted size or creates one, sets it
// on the first output, and changes the screen's own size before or after that step.
bool XSession::setScreenSize(const QSize &size, int screen) const
{
    xcb_connection_t *c = xcb_connect(displayName.toLocal8Bit().constData(), nullptr);
    // Each return below goes through this so that the connection is closed. xcb_connect gives an
    // object even on failure, and that must be closed as well.
    const auto done = [c](bool ok) {
        xcb_disconnect(c);
        return ok;
    };
    if (xcb_connection_has_error(c))
        return done(false);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Stops early when the display has fewer screens than asked for; rem is then 0 and the call
    // fails.
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return done(false);
    const xcb_screen_t *root = it.data;

    const auto resources = reply(xcb_randr_get_screen_resources_reply(
        c, xcb_randr_get_screen_resources(c, root->root), nullptr));
    if (!resources || resources->num_outputs < 1 || resources->num_crtcs < 1)
        return done(false);
    xcb_randr_output_t output = xcb_randr_get_screen_resources_outputs(resources.get())[0];
    const xcb_randr_crtc_t crtc = xcb_randr_get_screen_resources_crtcs(resources.get())[0];

    xcb_randr_mode_t mode = XCB_NONE;
    const xcb_randr_mode_info_t *modes = xcb_randr_get_screen_resources_modes(resources.get());
    for (int i = 0; i < resources->num_modes; ++i) {
        if (modes[i].width == size.width() && modes[i].height == size.height())
            mode = modes[i].id;
    }
    if (mode == XCB_NONE) {
        const QByteArray name =
            QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
        // Only the size and the length of the name are filled in; the timing fields stay zero.
        xcb_randr_mode_info_t info = {};
        info.width = quint16(size.width());
        info.height = quint16(size.height());
        info.name_len = quint16(name.size());
        const auto created = reply(xcb_randr_create_mode_reply(
            c, xcb_randr_create_mode(c, root->root, info, quint32(name.size()), name.constData()),
            nullptr));
        if (!created)
            return done(false);
        mode = created->mode;
        // A mode must belong to the output before the controller can be set to it there.
        xcb_randr_add_output_mode(c, output, mode);
    }

    // The screen must hold the output's mode at every step.
    const bool grows =
        size.width() > root->width_in_pixels || size.height() > root->height_in_pixels;
    // Scales the millimetres with the pixels: a screen 1280 pixels and 338 mm wide that goes to
    // 1920 pixels is reported as 338 * 1920 / 1280 = 507 mm. The product is taken in 64 bits.
    const auto resizeScreen = [&] {
        // Keep the dots per inch as they were.
        xcb_randr_set_screen_size(
            c, root->root, quint16(size.width()), quint16(size.height()),
            quint32(qint64(root->width_in_millimeters) * size.width() / root->width_in_pixels),
            quint32(qint64(root->height_in_millimeters) * size.height() / root->height_in_pixels));
    };
    // From 1280x800 to 1920x1080 the screen is enlarged before the mode is set; in the other
    // direction the smaller mode is set first and the screen follows.
    if (grows)
        resizeScreen();
    const auto set = reply(xcb_randr_set_crtc_config_reply(
        c,
        xcb_randr_set_crtc_config(c, crtc, XCB_CURRENT_TIME, resources->config_timestamp, 0, 0,
                                  mode, XCB_RANDR_ROTATION_ROTATE_0, 1, &output),
        nullptr));
    // The server can answer and still refuse, so the status is checked besides the reply.
    if (!set || set->status != XCB_RANDR_SET_CONFIG_SUCCESS)
        return done(false);
    if (!grows)
        resizeScreen();
    // The requests to resize the screen have no reply. Asking for the input focus does, and X
    // handles a client's requests in order, so its answer means the earlier ones were processed
    // before the connection closes.
    return done(!xcb_connection_has_error(c) &&
                reply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) != nullptr);
}

QList<XSession::Window> XSession::windowsNamed(const QString &name, int screen) const
{
    QByteArray out;
    const QString target = displayName + QLatin1Char('.') + QString::number(screen);
    // The result is not looked at: with no output no line matches, and the list comes back empty.
    run(QStringLiteral("xwininfo"),
        {QStringLiteral("-display"), target, QStringLiteral("-root"), QStringLiteral("-tree")},
        &out);
    // e.g.:   0x200006 "Orbelune": ("Orbelune" "Orbelune")  1280x800+0+0  +0+0
    static const QRegularExpression line(QStringLiteral(
        "^\\s*(0x[0-9a-f]+) \"(.*)\": \\((.*)\\)\\s+(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)"
        "\\s+\\+(-?\\d+)\\+(-?\\d+)\\s*$"));
    QList<Window> windows;
    for (const QString &text : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        // Qt's client leader shares the name but has no class: not a real window.
        if (!m.hasMatch() || m.captured(2) != name || m.captured(3).isEmpty())
            continue;
        Window w;
        w.id = m.captured(1).toULongLong(nullptr, 16);
        w.name = m.captured(2);
        // The first offset in the line is relative to the parent window, the second to the screen.
        // They differ for a window inside a window manager's frame, so both are kept.
        w.geometry = QRect(m.captured(6).toInt(), m.captured(7).toInt(), m.captured(4).toInt(),
                           m.captured(5).toInt());
        w.absolute = QPoint(m.captured(8).toInt(), m.captured(9).toInt());
        windows.append(w);
    }
    return windows;
}

// Copies the program into a folder of this object's own and ties it to the session's display;
// nothing runs until start().
AppUnderTest::AppUnderTest(const XSession &session)
{
    const QString original = qEnvironmentVariable("ORBELUNE_EXE");
    exe = dir.filePath(QFileInfo(original).fileName());
    QFile::copy(original, exe);
    process.setProcessEnvironment(session.environment());
    process.setStandardOutputFile(QProcess::nullDevice());
    // Passes on the program's messages as they arrive while the test handles events, not just when
    // it asks for them.
    QObject::connect(&process, &QProcess::readyReadStandardError, [this] { standardError(); });
}

AppUnderTest::~AppUnderTest()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    // Qt's xcb plugin reports the errors the X server sends and goes on;
    // each one is a request about a window that was not what the program
    // thought, which no run of ours should make.
    const QByteArray text = standardError();
    // The text was gathered after the process ended, so errors from its last moments count too.
    // qFail marks the running test as failed but does not leave the function.
    if (!xErrorsAllowed && (text.contains("XCB error") || text.contains("X Error")))
        QTest::qFail("The program reported X errors on stderr (above).", __FILE__, __LINE__);
}

QByteArray AppUnderTest::standardError()
{
    // Reading takes the bytes out of QProcess, so they are added to errors; each call returns the
    // whole text since the start.
    const QByteArray more = process.readAllStandardError();
    if (!more.isEmpty()) {
        std::fwrite(more.constData(), 1, size_t(more.size()), stderr);
        errors += more;
    }
    return errors;
}

bool AppUnderTest::writeIni(const QByteArray &contents) const
{
    QFile f(iniPath());
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(contents) == contents.size();
}

QByteArray AppUnderTest::readIni() const
{
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void AppUnderTest::start(const QStringList &arguments)
{
    process.start(exe, arguments);
    process.waitForStarted(5000);
}

bool AppUnderTest::waitForExit(int timeoutMs)
{
    // waitForFinished() reports false for a process that is no longer running, which would look
    // like a timeout.
    if (process.state() == QProcess::NotRunning)
        return true;
    return process.waitForFinished(timeoutMs);
}

int AppUnderTest::exitCode() const
{
    // -1 covers both a process still running and one ended by a signal.
    if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Runs the script and returns what it prints, without surrounding whitespace, as the user's name;
// a script that cannot start gives an empty string.
QString unprivilegedUser(const QString &script)
{
    QProcess p;
    p.start(script, QStringList());
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs,
               const std::function<QString()> &seen)
{
    QDeadlineTimer deadline(timeoutMs);
    int tries = 1;
    // The condition comes before the deadline, so it is tried at least once even with a timeout of
    // 0, and once more after the last pause.
    while (!condition()) {
        if (deadline.hasExpired()) {
            // seen is asked only on failure, so it may be costly or left out.
            const QString last = seen ? seen() : QStringLiteral("nothing the caller describes");
            qWarning().noquote() << QStringLiteral("Waited %1 ms, %2 tries, in vain; last seen: %3")
                                        .arg(timeoutMs)
                                        .arg(tries)
                                        .arg(last);
            return false;
        }
        // Events are handled during the pause, so conditions that depend on signals or process
        // output can become true.
        QTest::qWait(50);
        ++tries;
    }
    return true;
}

QStringList glDriversMapped(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    // The message takes the place of an empty list, so an unreadable process is not mistaken for
    // one without drivers.
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read %1)").arg(maps.fileName())};
    static const QRegularExpression driver(QStringLiteral(
        R"((/[^ ]*(libGLX_mesa|libEGL_mesa|libglapi|libgallium|libLLVM|_dri\.so|swrast)[^ ]*)$)"));
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = driver.match(QString::fromLocal8Bit(line));
        // A library is mapped in several parts with one line each; its path is listed once.
        if (match.hasMatch() && !found.contains(match.captured(1)))
            found << match.captured(1);
    }
    return found;
}

QStringList processesOnDisplay(const QString &display)
{
    const QByteArray wanted = "DISPLAY=" + display.toLocal8Bit();
    const QString self = QString::number(QCoreApplication::applicationPid());
    QStringList found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        // Names in /proc that are not numbers, such as "self", convert to 0 and are skipped, as is
        // the test's own process.
        if (pid == self || pid.toLongLong() <= 0)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        // Entries are separated by null bytes and compared whole, so a search for ":9" does not
        // find a process on ":99". Processes whose environment cannot be read are left out.
        if (!environ.open(QIODevice::ReadOnly) || !environ.readAll().split('\0').contains(wanted))
            continue;
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        command.open(QIODevice::ReadOnly);
        found << pid + QLatin1Char(' ') +
                     QString::fromLocal8Bit(command.readAll().replace('\0', ' '));
    }
    return found;
}

QString describe(const QList<XSession::Window> &windows)
{
    if (windows.isEmpty())
        return QStringLiteral("no window");
    QStringList parts;
    // The size comes from geometry but the position from absolute, so the text shows where the
    // window is on the screen.
    for (const XSession::Window &w : windows)
        parts << QStringLiteral("0x%1 \"%2\" %3x%4 at %5,%6")
                     .arg(w.id, 0, 16)
                     .arg(w.name)
                     .arg(w.geometry.width())
                     .arg(w.geometry.height())
                     .arg(w.absolute.x())
                     .arg(w.absolute.y());
    return QStringLiteral("%1 window(s): %2")
        .arg(windows.size())
        .arg(parts.join(QStringLiteral("; ")));
}

double fractionNot(const QImage &image, QRgb color, const QRect &area)
{
    // A null area means the whole image; any other is cut to the image so that no row or column
    // outside it is read.
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    // Nothing to compare counts as no difference, and the division below never sees zero pixels.
    if (r.isEmpty())
        return 0;
    qint64 differing = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // The mask drops the top byte, so 0xff000000 and 0x00000000 are the same black.
        for (int x = r.left(); x <= r.right(); ++x)
            differing += (row[x] & 0xffffff) != (color & 0xffffff);
    }
    // In a 1280x800 image 10240 differing pixels give 10240 / 1024000 = 0.01.
    return double(differing) / (qint64(r.width()) * r.height());
}

// Finds the lowest run of rows in area that hold enough of the color and returns its middle; a
// null point means there is none.
QPoint lowestBandOf(const QImage &image, QRgb color, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    const auto matching = [&](int y) {
        QList<int> xs;
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if ((row[x] & 0xffffff) == (color & 0xffffff))
                xs << x;
        return xs;
    };
    // Rows with fewer matching pixels than this count as empty, so a few stray pixels neither
    // start a band nor extend it.
    constexpr int least = 10;
    int bottom = r.bottom();
    while (bottom >= r.top() && matching(bottom).size() < least)
        --bottom;
    if (bottom < r.top())
        return QPoint();
    int top = bottom;
    // Climbs while the row above still has enough matches, so the first gap ends the band.
    while (top > r.top() && matching(top - 1).size() >= least)
        --top;
    const QList<int> xs = matching(bottom);
    // The horizontal middle is taken from the bottom row alone. Matches from 100 to 139 there and
    // rows 700 to 719 give (119, 709), as halves are rounded down.
    return QPoint((xs.first() + xs.last()) / 2, (top + bottom) / 2);
}
