#include "tests/platform/RegistryFixture.h"

#ifdef __WINDOWS__
#include "platform/RegistryStoreParser.h"
#include "platform/RegistryTree.h"

#include <gtest/gtest.h>
#include <wx/msw/registry.h>
#include <wx/msw/wrapwin.h>

namespace
{
const wxString kMakerKeys[] = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Brakmoor Software, Inc.",
                               "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brakmoor Software, Inc."};
const wxString kShellFolders =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const wxString kDocuments = "Personal";

void DeleteKey(const wxString& name)
{
    const wxLogNull quiet;
    wxRegKey key(name);
    if (key.Exists() && !key.DeleteSelf())
        ADD_FAILURE() << "cannot delete " << name;
}

void DeleteMakerKeys()
{
    for (const wxString& name : kMakerKeys)
        DeleteKey(name);
}

// A store that does not name "Shell Folders" keeps the user's Documents folder there, as the
// system's registry does; one that names it gives all of its values.
bool NamesShellFolders(const RegistryTree& tree)
{
    const RegistryValue* documents = tree.FindValue(kShellFolders, kDocuments);
    return !documents || documents->kind != RegistryValue::Kind::DocumentsFolder;
}

// wxRegKey writes every string as REG_SZ, and keeps its handle to itself.
bool SetExpandable(const wxString& path, const wxString& name, const wxString& text)
{
    wxString below = path;
    // A store holds keys under these two roots only.
    const HKEY root =
        wxRegKey::ExtractKeyName(below) == wxRegKey::HKLM ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, below.wc_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return false;
    const wxWCharBuffer units = text.wc_str();
    const auto bytes = static_cast<DWORD>((units.length() + 1) * sizeof(wchar_t));
    const LONG status = ::RegSetValueExW(key, name.wc_str(), 0, REG_EXPAND_SZ,
                                         reinterpret_cast<const BYTE*>(units.data()), bytes);
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

void WriteKey(const wxString& path, const RegistryTree::Values& values)
{
    wxRegKey key(path);
    if (!key.Create())
    {
        ADD_FAILURE() << "cannot create " << path;
        return;
    }
    for (const auto& [name, value] : values)
    {
        bool written = true;
        if (value.kind == RegistryValue::Kind::Text)
            written = key.SetValue(name, value.text);
        else if (value.kind == RegistryValue::Kind::Expandable)
            written = SetExpandable(path, name, value.text);
        if (!written)
            ADD_FAILURE() << "cannot set " << path << "\\" << name;
    }
}

RegistryTree ParseText(const std::string& content)
{
    const LogCapture log;
    RegistryTree tree = RegistryStoreParser("the test's registry text").Parse(content);
    for (const wxString& error : log.Errors())
        ADD_FAILURE() << error;
    return tree;
}
} // namespace

// A test's text may change the key or delete it whole; its values are put back.
ScopedStore::ScopedStore()
{
    const wxLogNull quiet;
    wxRegKey shellFolders(kShellFolders);
    wxString name;
    long index = 0;
    for (bool more = shellFolders.GetFirstValue(name, index); more;
         more = shellFolders.GetNextValue(name, index))
    {
        wxString value;
        if (shellFolders.QueryValue(name, value, true))
            m_shellFolders.emplace_back(name, value);
    }
    DeleteMakerKeys();
}

ScopedStore::~ScopedStore()
{
    DeleteMakerKeys();
    const wxLogNull quiet;
    wxRegKey shellFolders(kShellFolders);
    if (shellFolders.Exists())
        shellFolders.DeleteSelf();
    shellFolders.Create();
    for (const auto& [name, value] : m_shellFolders)
        shellFolders.SetValue(name, value);
}

// Written in this process rather than by regedit: every extra program that Wine starts is
// one more chance for a start to fail.
void ScopedStore::Write(const std::string& content) const
{
    const RegistryTree tree = ParseText(content);
    DeleteMakerKeys();
    if (NamesShellFolders(tree))
        DeleteKey(kShellFolders);
    for (const auto& [path, values] : tree.Keys())
        WriteKey(path, values);
}
#else
wxString ScopedStore::Path() const
{
    return m_dir / "registry.reg";
}

ScopedStore::ScopedStore() : m_env("BMUNPACK_REGISTRY", Path().utf8_str()) {}

ScopedStore::~ScopedStore() = default;

void ScopedStore::Write(const std::string& content) const
{
    WriteBytes(Path(), content);
}
#endif
