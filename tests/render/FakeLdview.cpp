// Stands in for LDView in the tests. It appends its arguments to the file
// named by FAKE_LDVIEW_LOG (each argument ends in NUL, each run in a line
// feed) and writes a white PNG of the -SaveWidth by -SaveHeight size at the
// -SaveSnapshot path (4 by 3 when a size is empty). Like LDView on Linux it
// exits 0 when the image cannot be saved.
//
// FAKE_LDVIEW_MODE makes it misbehave: "nothing" writes no image, "exit"
// writes the image and exits with code 3, "crash" writes it and is killed.
// With FAKE_LDVIEW_FAIL_WHEN set it misbehaves only for runs whose model or
// snapshot path contains that text.

#include <QImage>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void AppendToLog(const std::vector<std::string>& arguments) {
    const std::string logPath = Environment("FAKE_LDVIEW_LOG");
    if (logPath.empty()) return;
    std::ofstream log(logPath, std::ios::binary | std::ios::app);
    for (const std::string& argument : arguments) log << argument << '\0';
    log << '\n';
}

// The value of the first argument that starts with `option`, empty if none does.
std::string OptionValue(const std::vector<std::string>& arguments, const std::string& option) {
    for (const std::string& argument : arguments)
        if (argument.rfind(option, 0) == 0) return argument.substr(option.size());
    return {};
}

int Dimension(const std::string& text, int fallback) { return text.empty() ? fallback : std::stoi(text); }

bool MisbehavesOn(const std::string& modelPath, const std::string& snapshotPath) {
    const std::string when = Environment("FAKE_LDVIEW_FAIL_WHEN");
    return when.empty() || modelPath.find(when) != std::string::npos ||
           snapshotPath.find(when) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    AppendToLog(arguments);

    const std::string modelPath = arguments.empty() ? "" : arguments.front();
    const std::string snapshotPath = OptionValue(arguments, "-SaveSnapshot=");
    const std::string mode = MisbehavesOn(modelPath, snapshotPath) ? Environment("FAKE_LDVIEW_MODE") : "";
    if (mode == "nothing") return 0;

    QImage image(Dimension(OptionValue(arguments, "-SaveWidth="), 4),
                 Dimension(OptionValue(arguments, "-SaveHeight="), 3), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(QString::fromStdString(snapshotPath), "PNG");

    if (mode == "exit") return 3;
    if (mode == "crash") std::raise(SIGKILL);
    return 0;
}
