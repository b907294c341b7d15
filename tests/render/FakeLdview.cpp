// Stands in for LDView in the tests. It appends its arguments to "ldview.log"
// in the folder it runs in (each argument ends in NUL, each run in a line
// feed) and writes a white PNG of the -SaveWidth by -SaveHeight size at the
// -SaveSnapshot path, saying so on its standard output. Like LDView on Linux
// it exits 0 when the image cannot be saved.
//
// On runs with an argument containing FAKE_LDVIEW_FAIL_WHEN it does what
// FAKE_LDVIEW_MODE says: "nothing" writes no image, "empty" an empty file,
// "exit" writes the image and exits with code 3, "crash" writes it and is killed,
// "vanish" writes it and deletes the program it was started as.

#include <QImage>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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

void AppendToLog(const std::vector<std::string>& arguments) {
    std::ofstream log("ldview.log", std::ios::binary | std::ios::app);
    for (const std::string& argument : arguments) log << argument << '\0';
    log << '\n';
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
    if (mode == "empty") {
        std::ofstream empty(snapshotPath);
        return 0;
    }
    QImage image(std::stoi(OptionValue(arguments, "-SaveWidth=")), std::stoi(OptionValue(arguments, "-SaveHeight=")),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(QString::fromStdString(snapshotPath), "PNG");

    if (mode == "vanish") std::remove(argv[0]);
    if (mode == "exit") return 3;
    if (mode == "crash") std::raise(SIGKILL);
    return 0;
}
