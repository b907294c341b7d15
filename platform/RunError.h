#pragma once

#include <stdexcept>
#include <string>

namespace kestrum {

// Something a stage could not do: what it is about and the reason.
class RunError : public std::runtime_error {
public:
    RunError(std::string subject, std::string reason)
        : std::runtime_error(subject + ": " + reason), subject_(std::move(subject)), reason_(std::move(reason)) {}
    const std::string& Subject() const { return subject_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string subject_;
    std::string reason_;
};

// A file or folder that could not be read or written, with the system's reason.
class FileError : public RunError {
public:
    FileError(std::string path, std::string reason) : RunError(std::move(path), std::move(reason)) {}
    const std::string& Path() const { return Subject(); }
};

// An outside program that could not be started.
class ProgramError : public RunError {
public:
    ProgramError(std::string program, std::string reason) : RunError(std::move(program), std::move(reason)) {}
    const std::string& Program() const { return Subject(); }
};

// A value a stage cannot work with, such as a model size that is not a number.
class ValueError : public RunError {
public:
    ValueError(std::string owner, std::string reason) : RunError(std::move(owner), std::move(reason)) {}
};

// The message a failed stage ends the run with: "<stage> failed.", a blank
// line, what the failure is about (when it is about something), and the reason.
std::string FailureText(const std::string& stage, const RunError& error);

}  // namespace kestrum
