#ifndef BMUNPACK_CORE_DESCRIPTORBUILDER_H
#define BMUNPACK_CORE_DESCRIPTORBUILDER_H

#include "core/PackageDescriptorValues.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

// Builds a descriptor's values from the events of its document, given in document
// order, keeping only what can still become a value: no document tree is built, so
// work and memory grow linearly with the document, and nothing recurses over its depth.
// The values are those that wxXmlDocument, loaded without flags, would give:
// - a run of text between two other events is one node, in however many pieces it comes;
// - a run of text that is all white space, and a processing instruction, are no nodes;
// - a text run, a CDATA section, a comment and an element are nodes;
// - a value is the whole content of its element's first node (empty for an element).
class DescriptorBuilder
{
public:
    // Elements nested deeper than this refuse the document. An honest descriptor is
    // five levels deep; wxXmlDocument cannot even free a document some hundred thousand
    // levels deep.
    static constexpr int kMaxDepth = 1000;
    // Themes, and theme folders, beyond this many refuse the document: ten times what an
    // honest pack holds, and the most that the lists can hold without a pack taking
    // hundreds of megabytes.
    static constexpr size_t kMaxListed = 1000000;

    // An element named `name` (UTF-8) opens. False when that refuses the document.
    bool StartElement(std::string_view name);
    // The innermost open element closes. False when that refuses the document.
    bool EndElement();
    // A piece of character data, UTF-8; between StartCdata and EndCdata it belongs to
    // that section.
    void Text(const char* text, size_t length);
    void StartCdata();
    void EndCdata();
    // A comment holding `text`, UTF-8.
    void Comment(const char* text);
    void ProcessingInstruction();

    // Hands over the values once every event was given: true when the document
    // element is "root" and its first node is the element "pack". Then `descriptor`
    // holds the values and `installedPacks` gains one entry per theme, its prefix
    // followed by its name. Called once: the values are moved out.
    // False, with both left as they were, when:
    // - the document has another shape;
    // - the document was refused.
    bool Result(PackageDescriptor& descriptor, wxArrayString& installedPacks);

    // Why the document was refused, as the error log says it; empty when it was not.
    wxString Refusal() const;

private:
    // What an open element is to the descriptor; the roles of elements that give a
    // value follow each other, from PackText to ThemeFolder.
    enum class Role
    {
        Root,           // the document element "root"
        Pack,           // the first node of "root", when it is the element "pack"
        Theme,          // a "theme" element of the pack
        PackText,       // an element of the pack that gives one of its texts
        PackageVersion, // a "package_version" element of the pack
        ThemeName,      // a "name" element of a theme
        ThemePrefix,    // a "prefix" element of a theme
        ThemeFolder,    // a "theme_folder" element of a theme
        Other           // everything else
    };

    enum class Limit
    {
        None,
        Depth,
        Listed
    };

    struct Frame
    {
        Role role = Role::Other;
        wxString PackageDescriptor::*text = nullptr; // for Role::PackText
        bool hasFirst = false; // for the roles of values: the first node was met
        std::string first;     // its content, UTF-8
        std::string themeName; // for Role::Theme, UTF-8
        std::string themePrefix;
    };

    static bool GivesValue(Role role);
    static bool IsAllWhite(const char* text, size_t length);
    Frame* Current();
    static Frame FrameOf(Role role);
    Frame ChildFrame(std::string_view name);
    Frame RootChild(std::string_view name);
    static Frame PackChild(std::string_view name);
    static Frame ThemeChild(std::string_view name);
    void MeetNode(std::string&& content);
    bool Collecting();
    void EndTextRun();
    bool Close(Frame& done);
    bool Apply(Frame& done, Frame& parent);
    void SetPackageVersion(const Frame& done);
    bool AddListed(std::vector<std::string>& list, std::string&& item);
    bool Refuse(Limit limit);

    std::vector<Frame> m_open; // the open elements, outermost first
    bool m_rootDecided = false;
    bool m_hasPack = false;
    bool m_inRun = false;
    bool m_runIsWhite = true;
    std::string m_run;
    bool m_inCdata = false;
    std::string m_cdata;
    PackageDescriptor m_values; // all but the theme folders
    std::vector<std::string> m_themeFolders;
    std::vector<std::string> m_themeEntries; // prefix and name of each theme
    Limit m_refused = Limit::None;
};

// Text and the helpers it calls are defined here so that the reader's call for each
// piece of text is inlined: a document's text may come in millions of small pieces.

// Text is kept only where it can still become a value; elsewhere it matters only
// whether it is all white space.
inline void DescriptorBuilder::Text(const char* text, size_t length)
{
    if (m_inCdata)
    {
        if (Collecting())
            m_cdata.append(text, length);
        return;
    }
    m_inRun = true;
    if (m_runIsWhite)
        m_runIsWhite = IsAllWhite(text, length);
    if (Collecting())
        m_run.append(text, length);
}

inline bool DescriptorBuilder::GivesValue(Role role)
{
    return role >= Role::PackText && role <= Role::ThemeFolder;
}

inline DescriptorBuilder::Frame* DescriptorBuilder::Current()
{
    return m_open.empty() ? nullptr : &m_open.back();
}

inline bool DescriptorBuilder::Collecting()
{
    const Frame* current = Current();
    return current && GivesValue(current->role) && !current->hasFirst;
}

#endif
