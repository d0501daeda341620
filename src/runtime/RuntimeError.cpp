#include "runtime/RuntimeError.h"

#include "runtime/SystemMessageBox.h"

#include <new>

RuntimeError::RuntimeError(int number_, const QString &description_)
    : number(number_), description(description_.isEmpty() ? StandardText(number_) : description_)
{
    m_what = description.toUtf8();
}

const char *RuntimeError::what() const noexcept
{
    return m_what.constData();
}

QString RuntimeError::StandardText(int number)
{
    switch (number) {
    case 5:
        return QStringLiteral("Invalid procedure call or argument");
    case 6:
        return QStringLiteral("Overflow");
    case 7:
        return QStringLiteral("Out of memory");
    case 9:
        return QStringLiteral("Subscript out of range");
    case 11:
        return QStringLiteral("Division by zero");
    case 13:
        return QStringLiteral("Type mismatch");
    case 28:
        return QStringLiteral("Out of stack space");
    case 52:
        return QStringLiteral("Bad file name or number");
    case 53:
        return QStringLiteral("File not found");
    case 54:
        return QStringLiteral("Bad file mode");
    case 55:
        return QStringLiteral("File already open");
    case 57:
        return QStringLiteral("Device I/O error");
    case 58:
        return QStringLiteral("File already exists");
    case 61:
        return QStringLiteral("Disk full");
    case 62:
        return QStringLiteral("Input past end of file");
    case 67:
        return QStringLiteral("Too many files");
    case 68:
        return QStringLiteral("Device unavailable");
    case 70:
        return QStringLiteral("Permission denied");
    case 75:
        return QStringLiteral("Path/File access error");
    case 76:
        return QStringLiteral("Path not found");
    case 91:
        return QStringLiteral("Object variable or With block variable not set");
    case 429:
        return QStringLiteral("ActiveX component can't create object");
    case 457:
        return QStringLiteral("This key is already associated with an element of this collection");
    case 481:
        return QStringLiteral("Invalid picture");
    case 1004:
        return QStringLiteral("Application-defined or object-defined error");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

void Raise(int number, const QString &description)
{
    throw RuntimeError(number, description);
}

RuntimeError AsRuntimeError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeError &e) {
        return e;
    } catch (const std::bad_alloc &) {
        return RuntimeError(7);
    } catch (const std::exception &e) {
        return RuntimeError(5, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return RuntimeError(5);
    }
}

bool TrapErrors(const std::function<void()> &body, const std::function<void(const RuntimeError &)> &onError)
{
    try {
        body();
        return true;
    } catch (...) {
        onError(AsRuntimeError(std::current_exception()));
        return false;
    }
}

bool TrapErrors(const QString &tag, const std::function<void()> &body, ErrorReport report)
{
    return TrapErrors(body, [&](const RuntimeError &e) {
        switch (report) {
        case ErrorReport::Description:
            MsgBox(tag + e.description);
            break;
        case ErrorReport::NumberAndDescription:
            MsgBox(tag + QString::number(e.number) + QStringLiteral("-") + e.description);
            break;
        case ErrorReport::Silent:
            break;
        }
    });
}

bool ResumeNext(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}
