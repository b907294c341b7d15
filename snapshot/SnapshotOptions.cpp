/*
 * Turns the command-line arguments into SnapshotOptions: ParseSnapshotOptions feeds each argument,
 * in order, to one OptionReader that writes straight into the options it holds by reference. A
 * word without a leading dash is the model path, and only the first such word is kept. A word with
 * a dash is split at its first '=' into a name, compared in lower case, and a value. Nothing here
 * fails: an unusable value either falls back to a default or leaves the earlier value standing,
 * and a message is appended to options.warnings.
 */
#include "snapshot/SnapshotOptions.h"

#include <optional>

#include "snapshot/TextTokens.h"

namespace kestrum::snapshot {

namespace {

// ParseInteger also takes a "0x" prefix, so "0x400" gives 1024. A negative number or zero is
// refused by the lower limit.
std::optional<int> ParseSide(const std::string& value) {
    const std::optional<int> side = ParseInteger(value);
    if (!side || *side < 1 || *side > kLargestSide) return std::nullopt;
    return side;
}

// Fills m[0] to m[8] in the order written. Each of the first eight numbers must end at a comma,
// and the ninth runs to the end. A tenth number therefore leaves "9,10" as the last word, which
// ParseNumber refuses. Blanks beside a number are refused too, because the whole word must parse.
std::optional<Matrix3> ParseMatrix(const std::string& value) {
    Matrix3 matrix;
    std::size_t start = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        const std::size_t end = i < 8 ? value.find(',', start) : value.size();
        if (end == std::string::npos) return std::nullopt;
        const std::optional<double> number = ParseNumber(std::string_view(value).substr(start, end - start));
        if (!number) return std::nullopt;
        matrix.m[i] = *number;
        start = end + 1;
    }
    return matrix;
}

class OptionReader {
public:
    explicit OptionReader(SnapshotOptions& options) : options_(options) {}

    void Read(const std::string& argument) {
        if (!argument.starts_with("-")) {
            if (options_.modelPath.empty())
                options_.modelPath = argument;
            else
                Warn("ignoring extra argument " + argument);
            return;
        }
        // For "-SaveWidth=800" the name is "savewidth" and the value is "800". Without an '=' the
        // name is everything after the dash, but the option is warned about below whatever it is.
        const std::size_t equals = argument.find('=');
        const std::string name =
            ToLower(argument.substr(1, equals == std::string::npos ? std::string::npos : equals - 1));
        const std::string value = equals == std::string::npos ? std::string() : argument.substr(equals + 1);
        if (equals == std::string::npos)
            Warn("ignoring unknown option " + argument);
        else if (name == "savesnapshot")
            options_.snapshotPath = value;
        else if (name == "savewidth")
            ReadSide(argument, value, options_.width, 640);
        else if (name == "saveheight")
            ReadSide(argument, value, options_.height, 480);
        else if (name == "defaultzoom")
            ReadZoom(argument, value);
        else if (name == "defaultmatrix")
            ReadMatrix(argument, value);
        // Preference sets, the actual-size switch and the fit switch mean nothing here: there
        // are no stored preferences, the size is always the one asked for and the model is
        // always fitted to the picture.
        else if (name != "preferenceset" && name != "saveactualsize" && name != "savezoomtofit")
            Warn("ignoring unknown option " + argument);
    }

private:
    // An empty or unusable value resets the side to the fallback, even when an earlier option gave
    // a usable value. The callers pass the same numbers as the struct's defaults.
    void ReadSide(const std::string& argument, const std::string& value, int& side, int fallback) {
        if (value.empty()) {
            side = fallback;
        } else if (const std::optional<int> parsed = ParseSide(value)) {
            side = *parsed;
        } else {
            side = fallback;
            Warn("ignoring " + argument + ": not a whole number from 1 to " + std::to_string(kLargestSide));
        }
    }

    // An empty zoom or matrix keeps the default, as an empty width or height does.
    void ReadZoom(const std::string& argument, const std::string& value) {
        // Unlike a side, a bad zoom leaves any zoom set before it in place.
        if (value.empty()) return;
        const std::optional<double> zoom = ParseNumber(value);
        if (zoom && *zoom > 0)
            options_.zoom = *zoom;
        else
            Warn("ignoring " + argument + ": not a number above 0");
    }

    void ReadMatrix(const std::string& argument, const std::string& value) {
        if (value.empty()) return;
        if (const std::optional<Matrix3> matrix = ParseMatrix(value))
            options_.matrix = *matrix;
        else
            Warn("ignoring " + argument + ": not nine numbers separated by commas");
    }

    void Warn(std::string message) { options_.warnings.push_back(std::move(message)); }

    SnapshotOptions& options_;
};

}  // namespace

SnapshotOptions ParseSnapshotOptions(const std::vector<std::string>& arguments) {
    SnapshotOptions options;
    OptionReader reader(options);
    for (const std::string& argument : arguments) reader.Read(argument);
    return options;
}

}  // namespace kestrum::snapshot
