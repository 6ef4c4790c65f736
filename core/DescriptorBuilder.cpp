#include "core/DescriptorBuilder.h"

#include "core/PackageVersion.h"

#include <wx/intl.h>

namespace
{
struct PackText
{
    const char* name;
    wxString PackageDescriptor::*text;
};

const PackText kPackTexts[] = {{"appversion_major", &PackageDescriptor::minVersion},
                               {"appversion_minor", &PackageDescriptor::maxVersion},
                               {"packname", &PackageDescriptor::packName},
                               {"appname", &PackageDescriptor::appName},
                               {"output_lvf_folder", &PackageDescriptor::outputLvfFolder}};

// The lists are gathered as UTF-8 and handed over once the document is read: a
// wxArrayString grows by a fixed step once it is large, and copies every string it
// holds each time, which makes a long list slow to build.
void AppendAll(std::vector<std::string>& items, wxArrayString& list)
{
    const size_t start = list.size();
    list.Add(wxString(), items.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        wxString item = wxString::FromUTF8Unchecked(items[i]);
        list[start + i].swap(item);
        std::string().swap(items[i]);
    }
    items.clear();
}

// Swapped rather than copied: a value may be megabytes long.
void TakeText(const std::string& content, wxString& value)
{
    wxString text = wxString::FromUTF8Unchecked(content);
    value.swap(text);
}
} // namespace

bool DescriptorBuilder::StartElement(std::string_view name)
{
    EndTextRun();
    if (m_open.size() >= static_cast<size_t>(kMaxDepth))
        return Refuse(Limit::Depth);
    Frame child = ChildFrame(name);
    MeetNode(std::string()); // an element's own content is empty
    m_open.push_back(std::move(child));
    return true;
}

bool DescriptorBuilder::EndElement()
{
    EndTextRun();
    if (m_open.empty())
        return true;
    const bool accepted = Close(m_open.back());
    m_open.pop_back();
    return accepted;
}

void DescriptorBuilder::StartCdata()
{
    EndTextRun();
    m_inCdata = true;
    m_cdata.clear();
}

void DescriptorBuilder::EndCdata()
{
    m_inCdata = false;
    MeetNode(std::move(m_cdata));
    m_cdata = std::string();
}

void DescriptorBuilder::Comment(const char* text)
{
    EndTextRun();
    MeetNode(std::string(text));
}

void DescriptorBuilder::ProcessingInstruction()
{
    EndTextRun();
}

bool DescriptorBuilder::Result(PackageDescriptor& descriptor, wxArrayString& installedPacks)
{
    if (m_refused != Limit::None || !m_hasPack)
        return false;
    // Swapped rather than copied: a value may be megabytes long.
    descriptor.minVersion.swap(m_values.minVersion);
    descriptor.maxVersion.swap(m_values.maxVersion);
    descriptor.packageVersion = m_values.packageVersion;
    descriptor.packName.swap(m_values.packName);
    descriptor.appName.swap(m_values.appName);
    descriptor.outputLvfFolder.swap(m_values.outputLvfFolder);
    descriptor.themeFolders.Clear();
    AppendAll(m_themeFolders, descriptor.themeFolders);
    AppendAll(m_themeEntries, installedPacks);
    return true;
}

wxString DescriptorBuilder::Refusal() const
{
    switch (m_refused)
    {
    case Limit::Depth:
        return wxString::Format(_("elements nested more than %d deep"), kMaxDepth);
    case Limit::Listed:
        return wxString::Format(_("more than %zu themes or theme folders"), kMaxListed);
    case Limit::None:
        break;
    }
    return wxString();
}

DescriptorBuilder::Frame DescriptorBuilder::FrameOf(Role role)
{
    Frame frame;
    frame.role = role;
    return frame;
}

DescriptorBuilder::Frame DescriptorBuilder::ChildFrame(std::string_view name)
{
    const Frame* parent = Current();
    if (!parent)
        return FrameOf(name == "root" ? Role::Root : Role::Other);
    switch (parent->role)
    {
    case Role::Root:
        return RootChild(name);
    case Role::Pack:
        return PackChild(name);
    case Role::Theme:
        return ThemeChild(name);
    default:
        return FrameOf(Role::Other);
    }
}

// Only the first node of "root" can be the pack: once it has been met, the shape of
// the document is decided.
DescriptorBuilder::Frame DescriptorBuilder::RootChild(std::string_view name)
{
    if (m_rootDecided || name != "pack")
        return FrameOf(Role::Other);
    m_rootDecided = m_hasPack = true;
    return FrameOf(Role::Pack);
}

DescriptorBuilder::Frame DescriptorBuilder::PackChild(std::string_view name)
{
    if (name == "theme")
        return FrameOf(Role::Theme);
    if (name == "package_version")
        return FrameOf(Role::PackageVersion);
    Frame child;
    for (const PackText& entry : kPackTexts)
    {
        if (name == entry.name)
        {
            child.role = Role::PackText;
            child.text = entry.text;
            break;
        }
    }
    return child;
}

DescriptorBuilder::Frame DescriptorBuilder::ThemeChild(std::string_view name)
{
    if (name == "name")
        return FrameOf(Role::ThemeName);
    if (name == "prefix")
        return FrameOf(Role::ThemePrefix);
    if (name == "theme_folder")
        return FrameOf(Role::ThemeFolder);
    return FrameOf(Role::Other);
}

// A node of the current element: it may decide the document's shape or give the
// current value element its content, which it then takes over.
void DescriptorBuilder::MeetNode(std::string&& content)
{
    Frame* parent = Current();
    if (!parent)
        return;
    if (parent->role == Role::Root && !m_rootDecided)
        m_rootDecided = true; // the first node is no "pack" element
    if (GivesValue(parent->role) && !parent->hasFirst)
    {
        parent->hasFirst = true;
        parent->first = std::move(content);
    }
}

bool DescriptorBuilder::IsAllWhite(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

void DescriptorBuilder::EndTextRun()
{
    if (!m_inRun)
        return; // most events follow another with no text between them
    if (!m_runIsWhite)
        MeetNode(std::move(m_run));
    m_inRun = false;
    m_runIsWhite = true;
    m_run = std::string();
}

// What the innermost open element adds as it closes; it is still open, so that most
// elements, which add nothing, close without being moved out.
bool DescriptorBuilder::Close(Frame& done)
{
    if (done.role == Role::Theme)
        return AddListed(m_themeEntries, done.themePrefix + done.themeName);
    // An element that gives a value always lies in a pack or a theme.
    return !GivesValue(done.role) || Apply(done, m_open[m_open.size() - 2]);
}

// An element without content leaves its value as it was, but for the package
// version, which becomes 0, and a theme folder, which adds nothing.
bool DescriptorBuilder::Apply(Frame& done, Frame& parent)
{
    if (done.role == Role::PackageVersion)
        SetPackageVersion(done);
    else if (!done.hasFirst)
        return true;
    else if (done.role == Role::PackText)
        TakeText(done.first, m_values.*done.text);
    else if (done.role == Role::ThemeName)
        parent.themeName.swap(done.first);
    else if (done.role == Role::ThemePrefix)
        parent.themePrefix.swap(done.first);
    else if (done.role == Role::ThemeFolder)
        return AddListed(m_themeFolders, std::move(done.first));
    return true;
}

void DescriptorBuilder::SetPackageVersion(const Frame& done)
{
    m_values.packageVersion = ConvertPackageVersion(
        done.hasFirst ? wxString::FromUTF8Unchecked(done.first) : wxString("0.00"));
}

bool DescriptorBuilder::AddListed(std::vector<std::string>& list, std::string&& item)
{
    if (list.size() >= kMaxListed)
        return Refuse(Limit::Listed);
    list.push_back(std::move(item));
    return true;
}

// The first limit met is the one reported; the document is refused either way.
bool DescriptorBuilder::Refuse(Limit limit)
{
    if (m_refused == Limit::None)
        m_refused = limit;
    return false;
}
