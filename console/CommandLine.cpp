/*
 * Turns the program's argument list into a CommandLine value that says whether to open the window,
 * print help or the version, run Create without a window, or report a usage error.
 * ParseCommandLine registers kCreate and every option in kRunOptions on a QCommandLineParser, then
 * checks in a fixed order: help, version, stray arguments, --create, and finally run options given
 * without --create. CreateCommand fills the ticked boxes and the run choices from the parser and
 * rejects combinations the window would not allow. Asking and UsageError build the returned
 * values.
 */
#include "console/CommandLine.h"

#include "console/ExitStatus.h"

#include <QCommandLineParser>
#include <QThread>

#include <algorithm>

namespace kestrum {

namespace {

// The only switch outside kRunOptions; each option in that list is meaningless without this one.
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
const QCommandLineOption kRenderAll(QStringLiteral("render-all"),
                                    QStringLiteral("Render the pictures of every model again, current or not; needs "
                                                   "--pictures."));
// Has both a short and a long name, so "-j 4" and "--jobs 4" set the same option.
const QCommandLineOption kJobs({QStringLiteral("j"), QStringLiteral("jobs")},
                               QStringLiteral("Render the pictures of up to <n> models at once; 0 uses every "
                                              "processor. The default is 1; at most 64, and no more than the "
                                              "open-file limit allows."),
                               QStringLiteral("n"));
const QCommandLineOption kDryRun(QStringLiteral("dry-run"),
                                 QStringLiteral("Check and scan, then list on standard output each file the run "
                                                "would write and each model it would render; write nothing."));
const QCommandLineOption kVerbose(QStringLiteral("verbose"),
                                  QStringLiteral("Tell on standard error each file as it is written and each LDView "
                                                 "command line as it starts."));
const QCommandLineOption kRenderTimeout(QStringLiteral("render-timeout"),
                                        QStringLiteral("End an LDView run that lasts longer than <seconds>; its "
                                                       "model counts as not rendered. The default is 600, ten "
                                                       "minutes for each picture; 0 means no limit."),
                                        QStringLiteral("seconds"));

// Every field but the action and the text keeps its default from the CommandLine struct.
CommandLine Asking(CommandLine::Action action, std::string text = {}) {
    CommandLine command;
    command.action = action;
    command.text = std::move(text);
    return command;
}

CommandLine UsageError(const QString& what) { return Asking(CommandLine::Action::UsageError, what.toStdString()); }

// What follows the help's list of options.
const char* const kEnvironmentHelp =
    "Environment:\n"
    "  XDG_CONFIG_HOME  where KESTRUM/KESTRUM.ini is kept (default ~/.config)\n"
    "  XDG_STATE_HOME   where earlier versions kept the sites' change lists, taken over once (default\n"
    "                   ~/.local/state); each site now keeps its own in <HTML folder>/.kestrum/\n"
    "  LDRAWDIR         the LDraw parts library of kestrum-snapshot, the stand-in for LDView\n"
    "\nSee kestrum(1).\n";

// This one list is used both to register the options with the parser and to find options given
// without --create, so an option added here is registered and also becomes a usage error when
// --create is missing.
const QList<const QCommandLineOption*> kRunOptions{&kListing,  &kIndex,   &kModelPages,   &kPictures,
                                                   &kSettings, &kQuiet,   &kRenderAll,    &kJobs,
                                                   &kDryRun,   &kVerbose, &kRenderTimeout};

// The switches and values that only --create gives a meaning to.
bool AnyRunOption(const QCommandLineParser& parser) {
    for (const QCommandLineOption* option : kRunOptions)
        if (parser.isSet(*option)) return true;
    return false;
}

// Qt words its errors as sentences ("Unknown option 'craete'."); the program's
// messages are lower-case phrases.
QString AsPhrase(QString text) {
    // For example, "Unknown option 'craete'." becomes "unknown option 'craete'". The check on the
    // second character leaves a word such as "LDView" unchanged, because its second letter is
    // upper-case.
    if (text.endsWith('.')) text.chop(1);
    if (text.size() > 1 && text[0].isUpper() && text[1].isLower()) text[0] = text[0].toLower();
    return text;
}

// Every processor for 0; nothing for a text that is no whole number from 0 on.
std::optional<int> JobCount(const QString& text) {
    // "0" gives the processor count. "4" gives 4. "-2", "four" and "" give nothing, which the
    // caller reports as a usage error.
    bool isNumber = false;
    const int jobs = text.toInt(&isNumber);
    if (!isNumber || jobs < 0) return std::nullopt;
    // The max keeps the count at least 1, whatever idealThreadCount reports.
    return jobs == 0 ? std::max(1, QThread::idealThreadCount()) : jobs;
}

CommandLine CreateCommand(const QCommandLineParser& parser) {
    CommandLine command = Asking(CommandLine::Action::Create);
    // Each box is ticked only by its own switch, so --create alone ticks none.
    command.ticked = {.Pictures = parser.isSet(kPictures),
                      .ModelPages = parser.isSet(kModelPages),
                      .Index = parser.isSet(kIndex),
                      .Listing = parser.isSet(kListing)};
    // The window allows model pages only with the index, which writes them.
    if (command.ticked.ModelPages && !command.ticked.Index)
        return UsageError(
            QStringLiteral("--model-pages needs --index: the model pages are written with the year pages"));
    // This check comes before the choices are filled, so a bad combination returns a usage error
    // with no half-filled command.
    if (parser.isSet(kRenderAll) && !command.ticked.Pictures)
        return UsageError(QStringLiteral("--render-all needs --pictures"));
    command.choices.renderAll = parser.isSet(kRenderAll);
    command.choices.dryRun = parser.isSet(kDryRun);
    // Without --jobs, choices.jobs keeps whatever RunChoices holds by default.
    if (parser.isSet(kJobs)) {
        const std::optional<int> jobs = JobCount(parser.value(kJobs));
        if (!jobs) return UsageError(QStringLiteral("--jobs takes a whole number, 0 or more"));
        command.choices.jobs = *jobs;
    }
    // When --settings is absent the value is empty, which the header reads as the user's own
    // settings.
    command.settingsFile = parser.value(kSettings).toStdString();
    command.quiet = parser.isSet(kQuiet);
    command.verbose = parser.isSet(kVerbose);
    // A run from cron has nobody to press Stop: an LDView that spins for ever would hold the site's lock for ever.
    command.choices.renderTimeout = kDefaultRenderTimeout;
    if (parser.isSet(kRenderTimeout)) {
        bool isNumber = false;
        const int seconds = parser.value(kRenderTimeout).toInt(&isNumber);
        // "90" gives 90 seconds, "0" gives no limit (nullopt), and "-5" or "ten" are usage errors.
        if (!isNumber || seconds < 0)
            return UsageError(QStringLiteral("--render-timeout takes a whole number of seconds, 0 for no limit"));
        command.choices.renderTimeout =
            seconds == 0 ? std::nullopt : std::optional<std::chrono::seconds>(std::chrono::seconds(seconds));
    }
    return command;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    // Only the program's name means no options at all, so the window opens with the default Window
    // action.
    if (arguments.size() <= 1) return {};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Keeps the web site of a collection of LDraw models. Without options it opens its window; "
                       "with --create it refreshes the site without one."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOption(kCreate);
    for (const QCommandLineOption* option : kRunOptions) parser.addOption(*option);
    // parse() is used rather than process(), so Qt neither prints nor exits; its error text
    // becomes this program's usage error.
    if (!parser.parse(arguments)) return UsageError(AsPhrase(parser.errorText()));
    // Without a window there are no Qt options to list, so --help-all has the same to say as --help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        return Asking(CommandLine::Action::Help,
                      parser.helpText().toStdString() + "\n" + ExitStatusHelp() + "\n" + kEnvironmentHelp);
    // Only the action is set; the text stays empty and the version is printed elsewhere.
    if (parser.isSet(version)) return Asking(CommandLine::Action::Version);
    // Only the first stray argument is named, e.g. "unexpected argument: foo" for "kestrum foo
    // bar".
    if (!parser.positionalArguments().isEmpty())
        return UsageError(QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());
    // --create takes precedence over the check below, so run options are only accepted together
    // with it.
    if (parser.isSet(kCreate)) return CreateCommand(parser);
    // For example, "kestrum --pictures" without --create ends here.
    if (AnyRunOption(parser)) return UsageError(QStringLiteral("these options go with --create"));
    // Arguments that parse with nothing set open the window, as no arguments do.
    return {};
}

}  // namespace kestrum
