// A program that owns the clipboard, as another application would, well or badly:
//   clipboard_owner TARGET=FILE ...          serve each target with the bytes of FILE until terminated (Qt)
//   clipboard_owner --qt-burst N MS PREFIX   copy PREFIX0 .. PREFIX<N-1>, one every MS ms (Qt)
//   clipboard_owner --burst N MS PREFIX      the same as a plain Xlib program, printing "served TIME TEXT"
//                                            as it hands TEXT to a request stamped TIME
//   clipboard_owner --stuck                  own the clipboard and never answer a request (prints "asked"
//                                            at the first)
//   clipboard_owner --targets-only           answer the list of targets, never the data
//   clipboard_owner --endless-incr           send text in pieces that never end
//   clipboard_owner --vanish-mid-incr        send the first piece of a large text, then exit
//   clipboard_owner --many-targets N         offer N targets besides the text "many"
//   clipboard_owner --loose-incr N           send N bytes of text in pieces, each after the deletion of any
//                                            property of the requestor window (as xclip does)
// Each prints "owned" once it holds the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Chooses how answer() treats each request. Text serves the text plainly and is the mode the burst
// run keeps; it is also the only mode in which serveUntil goes on after another program takes the
// clipboard.
enum class Mode { Text, Stuck, TargetsOnly, EndlessIncr, VanishMidIncr, ManyTargets };

// A plain Xlib clipboard owner: open() makes the window and interns the atoms, own() claims the
// clipboard, then serveUntil() hands each event to answer() or nextPiece(). open() must succeed
// first, since the other members use the window and atoms it sets.
struct XOwner
{
    // Opened on construction from the DISPLAY environment variable; it is null when no server can
    // be reached, and open() reports that.
    Display* display = XOpenDisplay(nullptr);
    Window window = 0;
    Atom clipboard = 0, targets = 0, utf8 = 0, incr = 0;
    Mode mode = Mode::Text;
    std::string text;
    std::vector<Atom> extra;
    // The one INCR transfer in progress: the window and property that nextPiece() refills. A later
    // INCR request replaces them.
    Window incrRequestor = 0;
    Atom incrProperty = 0;
    // Keeps Stuck mode from printing "asked" more than once.
    bool asked = false;
    // Set only by the burst run, so each text handed out is printed with the time of its request.
    bool reportServed = false;

    bool open()
    {
        if (display == nullptr) {
            return false;
        }
        // A 1x1 window that is never mapped; it only owns the selection.
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        clipboard = XInternAtom(display, "CLIPBOARD", False);
        targets = XInternAtom(display, "TARGETS", False);
        utf8 = XInternAtom(display, "UTF8_STRING", False);
        incr = XInternAtom(display, "INCR", False);
        return true;
    }

    void own()
    {
        // With CurrentTime the server stamps the change itself, so a repeated call in the burst
        // takes the clipboard back at once.
        XSetSelectionOwner(display, clipboard, window, CurrentTime);
        XFlush(display);
    }

    void notify(const XSelectionRequestEvent& request, Atom property)
    {
        // A SelectionNotify that echoes the request. A property of None tells the requestor the
        // conversion was refused, and the request's own time is copied back so the reply can be
        // matched to it.
        XEvent reply {};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = property;
        reply.xselection.time = request.time;
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
    }

    void answer(const XSelectionRequestEvent& request)
    {
        // No reply is sent at all, so the reader waits until its own timeout.
        if (mode == Mode::Stuck) {
            // The test knows from this that the reader asked this owner, not the next one.
            if (!asked) {
                asked = true;
                std::puts("asked");
                std::fflush(stdout);
            }
            return;
        }
        // The list always starts with TARGETS and UTF8_STRING, followed by the extra atoms,
        // written as format 32. With --many-targets 1000 it holds 1002 entries.
        if (request.target == targets) {
            std::vector<Atom> list {targets, utf8};
            list.insert(list.end(), extra.begin(), extra.end());
            XChangeProperty(display,
                            request.requestor,
                            request.property,
                            XA_ATOM,
                            32,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list.data()),
                            static_cast<int>(list.size()));
            notify(request, request.property);
            return;
        }
        // No SelectionNotify is sent here, so a reader asking for the data waits for a reply that
        // never comes.
        if (mode == Mode::TargetsOnly) {
            return;
        }
        // Starts an INCR transfer: the property gets type INCR with 1 MiB as its size bound, and
        // data follow only as the reader deletes the property. PropertyChangeMask on the requestor
        // window is what makes those deletions arrive here as PropertyNotify events.
        if (request.target == utf8 && (mode == Mode::EndlessIncr || mode == Mode::VanishMidIncr)) {
            XSelectInput(display, request.requestor, PropertyChangeMask);
            const long size = 1 << 20;
            XChangeProperty(display,
                            request.requestor,
                            request.property,
                            incr,
                            32,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&size),
                            1);
            incrRequestor = request.requestor;
            incrProperty = request.property;
            notify(request, request.property);
            return;
        }
        // In ManyTargets, every other target, listed or not, gets the same "many" text typed as
        // UTF8_STRING.
        if (request.target == utf8 || mode == Mode::ManyTargets) {
            if (reportServed) {
                // Printed before the reply goes out, so the line is there by the time the copy is read.
                std::printf("served %lu %s\n", request.time, text.c_str());
                std::fflush(stdout);
            }
            XChangeProperty(display,
                            request.requestor,
                            request.property,
                            utf8,
                            8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
            notify(request, request.property);
            return;
        }
        // Any other target is refused with a property of None.
        notify(request, None);
    }

    void nextPiece(const XPropertyEvent& event)
    {
        // Only the deletion of the property this owner wrote counts as the go-ahead; other
        // property changes on that window are ignored.
        if (event.state != PropertyDelete || event.window != incrRequestor || event.atom != incrProperty) {
            return;
        }
        // Each piece is 64 KiB of 'x' and no empty piece is ever written, so in EndlessIncr the
        // transfer never ends.
        const std::string piece(64 * 1024, 'x');
        XChangeProperty(display,
                        incrRequestor,
                        incrProperty,
                        utf8,
                        8,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(piece.data()),
                        static_cast<int>(piece.size()));
        XFlush(display);
        // Exits at once after the first piece, without giving up the clipboard or closing the
        // display, so the reader sees its owner vanish in the middle of the transfer.
        if (mode == Mode::VanishMidIncr) {
            std::_Exit(0);
        }
    }

    // Serves requests until the deadline; false once another program took the clipboard.
    bool serveUntil(std::chrono::steady_clock::time_point deadline)
    {
        // Polls with XPending and a 500 microsecond sleep instead of blocking in XNextEvent, so
        // the deadline is checked even when no events come.
        while (std::chrono::steady_clock::now() < deadline) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == SelectionRequest) {
                    answer(event.xselectionrequest);
                } else if (event.type == PropertyNotify) {
                    nextPiece(event.xproperty);
                } else if (event.type == SelectionClear && mode != Mode::Text) {
                    return false;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
};

int runXlib(Mode mode, int argc, char** argv)
{
    XOwner owner;
    owner.mode = mode;
    if (!owner.open()) {
        return 1;
    }
    // The misbehaving modes run until killed or, in most of them, until another program takes the
    // clipboard.
    const auto dayLater = std::chrono::steady_clock::now() + std::chrono::hours(24);
    if (mode == Mode::ManyTargets) {
        // Without a count, 1000 extra targets are offered, each interned by its own name.
        const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
        for (int i = 0; i < count; ++i) {
            owner.extra.push_back(
                XInternAtom(owner.display, ("application/x-many-" + std::to_string(i)).c_str(), False));
        }
        owner.text = "many";
    } else if (mode == Mode::TargetsOnly) {
        // TargetsOnly advertises text/html too, though neither it nor the text is ever sent.
        owner.extra.push_back(XInternAtom(owner.display, "text/html", False));
    }
    owner.own();
    std::puts("owned");
    std::fflush(stdout);
    owner.serveUntil(dayLater);
    return 0;
}

int runXlibBurst(int count, int intervalMs, const std::string& prefix)
{
    XOwner owner;
    if (!owner.open()) {
        return 1;
    }
    owner.reportServed = true;
    // Deadlines are added to a fixed start, so time spent serving does not push later copies back.
    // With 5 copies 100 ms apart, they fall due at 100, 200, 300, 400 and 500 ms.
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        // Each round claims the clipboard again with a new text and serves requests for it until
        // the next deadline.
        owner.text = prefix + std::to_string(i);
        owner.own();
        if (i == 0) {
            std::puts("owned");
            std::fflush(stdout);
        }
        next += std::chrono::milliseconds(intervalMs);
        owner.serveUntil(next);
    }
    // Keeps serving the last text for 3 seconds so readers can still fetch it before the program
    // exits.
    owner.serveUntil(std::chrono::steady_clock::now() + std::chrono::seconds(3));
    return 0;
}

// The text's list of targets is answered while its transfer has begun but before it is announced, so that a
// reader that reads the list on the same window gives the go-ahead for a piece it does not expect.
int runLooseIncr(std::size_t size)
{
    XOwner owner;
    if (!owner.open()) {
        return 1;
    }
    const std::string text(size, 't');
    constexpr std::size_t Piece = 64 * 1024;
    owner.own();
    std::puts("owned");
    std::fflush(stdout);
    // TARGETS requests are held back until the text request has also arrived, so they can be
    // answered in the middle of the text transfer.
    std::vector<XSelectionRequestEvent> targetsRequests;
    std::optional<XSelectionRequestEvent> textRequest;
    std::size_t sent = 0;
    bool announced = false;
    bool ended = false;
    // Writes the next piece from sent onward. Once everything is out, it writes an empty piece,
    // which ends the transfer and sets ended. With 100000 bytes the pieces are 65536, 34464 and
    // then 0.
    const auto sendPiece = [&] {
        const std::size_t length = std::min(Piece, text.size() - sent);
        XChangeProperty(owner.display,
                        textRequest->requestor,
                        textRequest->property,
                        owner.utf8,
                        8,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data() + sent),
                        static_cast<int>(length));
        XFlush(owner.display);
        ended = length == 0;
        sent += length;
    };
    // Blocks in XNextEvent with no way out; this mode ends only when the process is killed.
    for (;;) {
        XEvent event;
        XNextEvent(owner.display, &event);
        if (event.type == SelectionRequest && event.xselectionrequest.target == owner.targets) {
            targetsRequests.push_back(event.xselectionrequest);
        } else if (event.type == SelectionRequest && event.xselectionrequest.target == owner.utf8 && !textRequest) {
            textRequest = event.xselectionrequest;
        } else if (event.type == SelectionRequest) {
            owner.notify(event.xselectionrequest, None);
        } else if (event.type == PropertyNotify && textRequest && event.xproperty.state == PropertyDelete
                   && event.xproperty.window == textRequest->requestor && !ended) {
            // Only the window is checked, not the property, so the deletion of any property on the
            // requestor window, such as the reader's TARGETS reply, sends a piece.
            sendPiece();
        }
        // Runs once, when a text request and at least one TARGETS request are both in. The INCR
        // marker is written first, then the TARGETS replies go out, and only after a pause is the
        // text announced.
        if (textRequest && !targetsRequests.empty() && !announced) {
            announced = true;
            XSelectInput(owner.display, textRequest->requestor, PropertyChangeMask);
            // The full text length is given as the INCR size bound.
            const long lowerBound = static_cast<long>(text.size());
            XChangeProperty(owner.display,
                            textRequest->requestor,
                            textRequest->property,
                            owner.incr,
                            32,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&lowerBound),
                            1);
            for (const XSelectionRequestEvent& request : targetsRequests) {
                owner.answer(request);
            }
            targetsRequests.clear();
            // XSync makes sure the INCR property and the TARGETS replies have reached the server
            // before the pause. The 300 ms pause gives the reader time to read and delete its
            // TARGETS property, and that deletion already triggers a piece.
            XSync(owner.display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            owner.notify(*textRequest, textRequest->property);
        }
    }
}

int runQtBurst(int argc, char** argv)
{
    // argv[2] to argv[4] are read without checks; main calls this only when there are exactly five
    // arguments.
    QApplication application(argc, argv);
    const int count = std::atoi(argv[2]);
    const int intervalMs = std::atoi(argv[3]);
    const QString prefix = QString::fromLocal8Bit(argv[4]);
    int copied = 0;
    QTimer timer;
    timer.setInterval(intervalMs);
    // PreciseTimer keeps the ticks close to intervalMs.
    timer.setTimerType(Qt::PreciseTimer);
    // Each tick copies the prefix plus the next number. The tick after the last copy stops the
    // timer and quits 3 seconds later, so readers can still fetch the last text. With a count of
    // 0, nothing is copied and "owned" is never printed.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (copied == count) {
            timer.stop();
            QTimer::singleShot(3000, &application, &QApplication::quit);
            return;
        }
        QApplication::clipboard()->setText(prefix + QString::number(copied++));
        if (copied == 1) {
            std::puts("owned");
            std::fflush(stdout);
        }
    });
    timer.start();
    return application.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // A missing first argument becomes the empty string, which matches no option and leads to the
    // TARGET=FILE mode.
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--stuck") {
        return runXlib(Mode::Stuck, argc, argv);
    }
    if (first == "--targets-only") {
        return runXlib(Mode::TargetsOnly, argc, argv);
    }
    if (first == "--endless-incr") {
        return runXlib(Mode::EndlessIncr, argc, argv);
    }
    if (first == "--vanish-mid-incr") {
        return runXlib(Mode::VanishMidIncr, argc, argv);
    }
    if (first == "--many-targets") {
        return runXlib(Mode::ManyTargets, argc, argv);
    }
    // The loose and burst modes need an exact argument count. With any other count they fall
    // through to TARGET=FILE parsing, where an option without '=' ends with exit code 2.
    if (first == "--loose-incr" && argc == 3) {
        return runLooseIncr(static_cast<std::size_t>(std::atol(argv[2])));
    }
    if (first == "--burst" && argc == 5) {
        return runXlibBurst(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    }
    if (first == "--qt-burst" && argc == 5) {
        return runQtBurst(argc, argv);
    }
    QApplication application(argc, argv);
    auto* mime = new QMimeData;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // The last '=' splits the argument, so a target may contain '=' but the file path may not.
        // split is -1 without any '=' and 0 for an empty target, and both are rejected.
        const qsizetype split = argument.lastIndexOf(QLatin1Char('='));
        QFile file(argument.mid(split + 1));
        if (split <= 0 || !file.open(QIODevice::ReadOnly)) {
            return 2;
        }
        mime->setData(argument.left(split), file.readAll());
    }
    // The clipboard takes ownership of mime.
    QApplication::clipboard()->setMimeData(mime);
    std::puts("owned");
    std::fflush(stdout);
    // SIGTERM ends the process at once through _exit, so terminating it gives exit status 0 rather
    // than death by signal.
    std::signal(SIGTERM, [](int) { _exit(0); });
    return application.exec();
}
