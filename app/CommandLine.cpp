/*
 * Turns the program's arguments into a CommandLine: an action plus, for --create, the ticked
 * outputs, the settings file, the quiet switch and the render timeout. The option objects at file
 * scope are registered with the parser in ParseCommandLine and read again by CreateCommand and
 * AnyRunOption, so they must stay the same objects. ParseCommandLine checks in a fixed order: a
 * parse error, then help, then version, then stray arguments, then --create, then run options
 * given without --create.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>

namespace kestrum {

namespace {

const QCommandLineOption kCreate(QStringLiteral("create"),
                                 QStringLiteral("Refresh the site without a window, as pressing Create does with the "
                                                "boxes given by the options below ticked."));
const QCommandLineOption kListing(QStringLiteral("listing"), QStringLiteral("Write the CSV listing."));
const QCommandLineOption kIndex(QStringLiteral("index"),
                                QStringLiteral("Write the index of all sets, the year index and the year pages."));
const QCommandLineOption kModelPages(QStringLiteral("model-pages"),
                                     QStringLiteral("Write the pages of new and changed models; needs --index."));
const QCommandLineOption kPictures(QStringLiteral("pictures"),
                                   QStringLiteral("Have LDView render the pictures of new and changed models."));
const QCommandLineOption kSettings(QStringLiteral("settings"),
                                   QStringLiteral("Read the settings from <file> (the format of KESTRUM.ini) instead "
                                                  "of your own; they are never written."),
                                   QStringLiteral("file"));
const QCommandLineOption kQuiet(QStringLiteral("quiet"),
                                QStringLiteral("Print no closing message; failures are still reported."));
const QCommandLineOption kRenderTimeout(QStringLiteral("render-timeout"),
                                        QStringLiteral("End an LDView run that lasts longer than <seconds>; its "
                                                       "model counts as not rendered."),
                                        QStringLiteral("seconds"));

// Builds a CommandLine with only its action and text set; every other field keeps its default.
CommandLine Asking(CommandLine::Action action, std::string text = {}) {
    CommandLine command;
    command.action = action;
    command.text = std::move(text);
    return command;
}

CommandLine UsageError(const QString& what) { return Asking(CommandLine::Action::UsageError, what.toStdString()); }

// The switches and values that only --create gives a meaning to.
bool AnyRunOption(const QCommandLineParser& parser) {
    // kCreate is left out of this list, so --create alone never counts as a run option here.
    for (const QCommandLineOption* option :
         {&kListing, &kIndex, &kModelPages, &kPictures, &kSettings, &kQuiet, &kRenderTimeout})
        if (parser.isSet(*option)) return true;
    return false;
}

CommandLine CreateCommand(const QCommandLineParser& parser) {
    CommandLine command = Asking(CommandLine::Action::Create);
    // Each box is ticked only by its own switch; the order of the switches on the command line
    // does not matter.
    command.ticked = {.Pictures = parser.isSet(kPictures),
                      .ModelPages = parser.isSet(kModelPages),
                      .Index = parser.isSet(kIndex),
                      .Listing = parser.isSet(kListing)};
    // The window allows model pages only with the index, which writes them.
    if (command.ticked.ModelPages && !command.ticked.Index)
        return UsageError(
            QStringLiteral("--model-pages needs --index: the model pages are written with the year pages"));
    // value() is empty when --settings is not given, so an empty settingsFile means the user's own
    // settings.
    command.settingsFile = parser.value(kSettings).toStdString();
    command.quiet = parser.isSet(kQuiet);
    if (parser.isSet(kRenderTimeout)) {
        bool isNumber = false;
        // toInt fails on "abc" and "1.5", which leaves isNumber false; "0" and "-5" parse but are
        // below 1. "30" gives a 30-second timeout.
        const int seconds = parser.value(kRenderTimeout).toInt(&isNumber);
        if (!isNumber || seconds < 1)
            return UsageError(QStringLiteral("--render-timeout takes a whole number of seconds, 1 or more"));
        command.renderTimeout = std::chrono::seconds(seconds);
    }
    return command;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    // The list holds the program name first, so a size of 1 means no options; the default
    // CommandLine comes back without any parsing.
    if (arguments.size() <= 1) return {};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Keeps the web site of a collection of LDraw models. Without options it opens its window; "
                       "with --create it refreshes the site without one."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions({kCreate, kListing, kIndex, kModelPages, kPictures, kSettings, kQuiet, kRenderTimeout});
    // parse() is used rather than process(): an unknown option comes back as a usage error instead
    // of ending the program here.
    if (!parser.parse(arguments)) return UsageError(parser.errorText());
    // Help and version are checked before any other rule, so "--help --model-pages" still shows
    // the help.
    if (parser.isSet(help)) return Asking(CommandLine::Action::Help, parser.helpText().toStdString());
    if (parser.isSet(version)) return Asking(CommandLine::Action::Version);
    if (!parser.positionalArguments().isEmpty())
        return UsageError(QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());
    if (parser.isSet(kCreate)) return CreateCommand(parser);
    // Reached only without --create: "--listing" on its own is refused rather than ignored.
    if (AnyRunOption(parser)) return UsageError(QStringLiteral("these options go with --create"));
    return {};
}

}  // namespace kestrum
