#ifndef BMUNPACK_APP_UNPACKINGAPP_H
#define BMUNPACK_APP_UNPACKINGAPP_H

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/cmdline.h>
#include <wx/string.h>

class UnPackerCore;

// The installer. The whole run happens in OnInit, which always returns false, so
// the toolkit never enters a main loop and the process exits with status -1.
class UnpackingApp : public wxApp
{
public:
    UnpackingApp();

    bool Initialize(int& count, wxChar** arguments) override;
    void CleanUp() override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // The folder of the running program's file, with a separator at the end;
    // empty when the program's path yields no folder.
    wxString GetProgramFolder() const;

    // Reads the four installer settings from "bmunpack.cfg" in the program's
    // folder (see ReadInstallerSettings). True only when all four are non-empty.
    bool ReadConfigFile(wxString& setting1, wxString& themesKey, wxString& versionKey,
                        wxString& productName) const;

    // Shows the report of one install run: the report window for a known result
    // code, a plain "Unknown Error" box for any other. Returns once it is closed.
    void ShowResult(const int& result, const wxArrayString& installedPacks,
                    const wxArrayString& spareList, const wxString& themesPath,
                    const wxString& lvfFolder);

protected:
    UnPackerCore* m_core; // made once per run and never deleted
    wxString m_packPath;
    wxString m_productName;
    bool m_silent;
};

#endif
