// Stands in for LDView in the tests. It appends its arguments to "ldview.log"
// in the folder it runs in (each argument ends in NUL, each run in a line
// feed; several at once may share the log) and writes a white PNG of the -SaveWidth by -SaveHeight size at the
// -SaveSnapshot path, saying so on its standard output. Like LDView on Linux
// it exits 0 when the image cannot be saved.
//
// On runs with an argument containing FAKE_LDVIEW_FAIL_WHEN it does what
// FAKE_LDVIEW_MODE says: "nothing" writes no image, "empty" an empty file,
// "text" a line of text, "cut" the image's first 100 bytes, "cut-hang" the same
// and then hangs, "small" an image a pixel narrower than asked; "exit" writes
// the image and exits with code 3, "crash" writes it and is killed, "vanish"
// writes it and deletes the program it was started as; "slow" waits a second
// (or FAKE_LDVIEW_SLEEP_MS) before writing it, "chatty" prints 200 MB first, "background" leaves a child
// behind that runs on and whose process id it writes to "background.pid", "escape" the same with a
// child that leaves the process group and session (setsid) and writes "escaped.pid"; "nolibrary" and
// "missing" write the image after saying, as LDView does, that they found no parts library or not
// some part.

#include <QImage>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The value of the first argument that starts with `option`, empty if none does.
std::string OptionValue(const std::vector<std::string>& arguments, const std::string& option) {
    for (const std::string& argument : arguments)
        if (argument.rfind(option, 0) == 0) return argument.substr(option.size());
    return {};
}

// What FAKE_LDVIEW_MODE says to do, when an argument contains FAKE_LDVIEW_FAIL_WHEN; empty otherwise.
std::string Misbehaviour(const std::vector<std::string>& arguments) {
    const char* mode = std::getenv("FAKE_LDVIEW_MODE");
    const char* when = std::getenv("FAKE_LDVIEW_FAIL_WHEN");
    for (const std::string& argument : arguments)
        if (mode && when && argument.find(when) != std::string::npos) return mode;
    return {};
}

// One write to a file opened for appending: several fakes at work at once
// each add their whole line, never parts of it between another's.
void AppendToLog(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) line.append(argument).push_back('\0');
    line.push_back('\n');
    const int log = ::open("ldview.log", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0 || ::write(log, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::exit(70);
    ::close(log);
}

void Sleep() {
    const char* milliseconds = std::getenv("FAKE_LDVIEW_SLEEP_MS");
    ::usleep(static_cast<useconds_t>((milliseconds ? std::atoi(milliseconds) : 1000) * 1000));
}

void PrintMegabytes(int megabytes) {
    const std::string line(1023, 'x');
    for (int i = 0; i < megabytes * 1024; ++i) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void LeaveChildBehind(bool escape) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (escape) ::setsid();
        ::execlp("sleep", "sleep", "600", static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    std::ofstream(escape ? "escaped.pid" : "background.pid") << child;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    AppendToLog(arguments);

    const std::string snapshotPath = OptionValue(arguments, "-SaveSnapshot=");
    std::printf("Saving %s\n", snapshotPath.c_str());
    std::fflush(stdout);
    const std::string mode = Misbehaviour(arguments);
    if (mode == "nothing") return 0;
    if (mode == "nolibrary")
        std::printf("Critical Error: Could not find LDraw directory.\nFile: x.mpd\nUnknown Line\n");
    if (mode == "missing") std::printf("Error: Error loading submodel 3001.dat.\nFile: x.mpd\nLine #2: 1 4 0 0 0\n");
    if (mode == "empty" || mode == "text") {
        std::ofstream(snapshotPath) << (mode == "text" ? "Segmentation fault\n" : "");
        return 0;
    }
    if (mode == "slow") Sleep();
    if (mode == "chatty") PrintMegabytes(200);
    if (mode == "background" || mode == "escape") LeaveChildBehind(mode == "escape");
    const int shrink = mode == "small" ? 1 : 0;
    QImage image(std::stoi(OptionValue(arguments, "-SaveWidth=")) - shrink,
                 std::stoi(OptionValue(arguments, "-SaveHeight=")), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(QString::fromStdString(snapshotPath), "PNG");
    if (mode == "cut" || mode == "cut-hang") {
        std::filesystem::resize_file(snapshotPath, 100);
        if (mode == "cut-hang") ::pause();
    }

    if (mode == "vanish") std::remove(argv[0]);
    if (mode == "exit") return 3;
    if (mode == "crash") std::raise(SIGKILL);
    return 0;
}
