#pragma once

#include <QString>
#include <exception>
#include <functional>

// A runtime error with the classic number and text.
class RuntimeError : public std::exception
{
public:
    explicit RuntimeError(int number, const QString &description = {});

    int number;
    QString description;

    const char *what() const noexcept override;
    static QString StandardText(int number);

private:
    QByteArray m_what;
};

[[noreturn]] void Raise(int number, const QString &description = {});

// How a trapped error is reported: the tag and the description, or the tag,
// the number, "-" and the description.
enum class ErrorReport { Description, NumberAndDescription, Silent };

// Runs body; an error it raises is caught, reported through the system's
// message box as tag + text, and false is returned.
bool TrapErrors(const QString &tag, const std::function<void()> &body,
                ErrorReport report = ErrorReport::Description);

// Like TrapErrors, but hands the caught error to onError instead of reporting it.
bool TrapErrors(const std::function<void()> &body, const std::function<void(const RuntimeError &)> &onError);

// Runs one step and swallows its error, so that the next statement runs.
bool ResumeNext(const std::function<void()> &step);

// The error of any exception, as the trap helpers see it.
RuntimeError AsRuntimeError(std::exception_ptr error);
