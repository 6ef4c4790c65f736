#ifndef BMUNPACK_TESTS_PLATFORM_REGISTRYFIXTURE_H
#define BMUNPACK_TESTS_PLATFORM_REGISTRYFIXTURE_H

// Helpers for tests that read the registry: a registry store of the test's own, a fixed
// architecture name, a variable set for the test, and a log target that keeps what is logged.

#include "platform/Architecture.h"
#include "tests/support/TempDir.h"

#include <string>
#include <utility>
#include <vector>
#include <wx/log.h>
#include <wx/string.h>
#include <wx/utils.h>

// Sets an environment variable (or unsets it, given nullptr) for the object's lifetime.
class ScopedEnv
{
public:
    ScopedEnv(const wxString& name, const char* value) : m_name(name)
    {
        m_hadValue = wxGetEnv(name, &m_previous);
        if (value)
            wxSetEnv(name, wxString::FromUTF8(value));
        else
            wxUnsetEnv(name);
    }
    ~ScopedEnv()
    {
        if (m_hadValue)
            wxSetEnv(m_name, m_previous);
        else
            wxUnsetEnv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    wxString m_name;
    wxString m_previous;
    bool m_hadValue = false;
};

// The registry that a test sees, given as a text in regedit's format. Elsewhere it is
// a registry store file in a fresh folder, named by BMUNPACK_REGISTRY while the object
// lives. On Windows it is the system's registry: the maker's keys are taken away while
// the object lives; the text is read as a store is, and the maker's keys and "Shell
// Folders" are given what a store of that text would hold (an expandable string as
// REG_EXPAND_SZ, every other value as the REG_SZ text that a store reads); other keys of
// the text are added; and the values of "Shell Folders" are put back as they were.
class ScopedStore
{
public:
    ScopedStore();
    explicit ScopedStore(const std::string& content) : ScopedStore() { Write(content); }
    ~ScopedStore();
    ScopedStore(const ScopedStore&) = delete;
    ScopedStore& operator=(const ScopedStore&) = delete;

    void Write(const std::string& content) const;
#ifndef __WINDOWS__
    wxString Path() const; // the store file
#endif

private:
#ifdef __WINDOWS__
    std::vector<std::pair<wxString, wxString>> m_shellFolders; // as they were
#else
    TempDir m_dir;
    ScopedEnv m_env;
#endif
};

// The text of a store in regedit's format, written as UTF-8.
inline std::string StoreText(const std::string& body)
{
    return "Windows Registry Editor Version 5.00\r\n\r\n" + body;
}

// Makes GetArchitectureName give `name` while the object lives.
class ScopedArchitecture
{
public:
    explicit ScopedArchitecture(const wxString& name)
    {
        Name() = name;
        m_previous = SetArchitectureNameSource([] { return Name(); });
    }
    ~ScopedArchitecture() { SetArchitectureNameSource(m_previous); }
    ScopedArchitecture(const ScopedArchitecture&) = delete;
    ScopedArchitecture& operator=(const ScopedArchitecture&) = delete;

private:
    static wxString& Name()
    {
        static wxString name;
        return name;
    }

    ArchitectureNameSource m_previous = nullptr;
};

// Keeps every message logged while the object lives, instead of showing it.
class LogCapture : public wxLog
{
public:
    struct Message
    {
        wxLogLevel level;
        wxString text;
    };

    LogCapture() { m_previous = wxLog::SetActiveTarget(this); }
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Message>& Messages() const { return m_messages; }

    std::vector<wxString> Errors() const
    {
        std::vector<wxString> errors;
        for (const Message& message : m_messages)
            if (message.level == wxLOG_Error)
                errors.push_back(message.text);
        return errors;
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        m_messages.push_back({level, text});
    }

private:
    wxLog* m_previous = nullptr;
    std::vector<Message> m_messages;
};

#endif
