#ifndef BMUNPACK_TESTS_HOSTILE_HOSTILERUN_H
#define BMUNPACK_TESTS_HOSTILE_HOSTILERUN_H

#include "tests/hostile/RawZip.h"
#include "tests/platform/RegistryFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

// Everything below a folder: each path (relative, "/" between levels) with what it
// is: a file's bytes, "<dir>" or "<link to TARGET>".
using Snapshot = std::map<std::string, std::string>;
Snapshot TakeSnapshot(const wxString& root);

// The honest descriptor of the hostile packs: one theme whose folder is "Blue", no
// LVF folder, versions that the registry store accepts.
std::string HonestDescriptor();

// One install of a hostile pack by the unpacking core, in a folder of its own:
//   a/b/themes     the themes folder (the only target), with a file that stood there
//   a/b/Documents  the Documents folder
//   a/b/work       the working directory
//   a/outside.png, guard.png  files beside the targets
//   packs/pack.zip the pack
// Entry names that climb up to three levels out of the themes folder stay inside
// the test's folder.
class HostileRun : public ::testing::Test
{
protected:
    HostileRun();
    ~HostileRun() override;

    // Writes `pack` and runs the install; returns its result code. The values that the
    // run handed back stay in m_installedPacks, m_themesPath and m_lvfFolder.
    int Install(const std::string& pack);

    // Replaces the registry store that the constructor wrote (m_storeText, UTF-8).
    void WriteStore(const std::string& content) { m_store.Write(content); }

    // The test folder's path plus "/" and `relative`.
    wxString At(const std::string& relative) const { return m_dir / wxString::FromUTF8(relative); }

    // What changed below the test folder during the last install, outside the
    // themes folder (nothing may), and what the themes folder holds now, without
    // the file that stood there.
    Snapshot ChangedOutsideTargets() const;
    Snapshot NewInThemes() const;

    std::string m_storeText;
    wxArrayString m_installedPacks;
    wxString m_themesPath;
    wxString m_lvfFolder;
    Snapshot m_before;
    Snapshot m_after;
    double m_seconds = 0;
    TempDir m_dir;

private:
    ScopedStore m_store;
};

// How long a hostile input may take to be dealt with; sanitizers slow everything
// down several times.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kQuickSeconds = 10.0;

#else
constexpr double kQuickSeconds = 1.0;
#endif

// What stands in the themes folder before every install.
extern const char kStandingName[];  // "a.png"
extern const char kStandingBytes[]; // its content

#endif
