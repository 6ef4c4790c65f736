#include "core/PackageDescriptor.h"

#include "core/DescriptorParser.h"

#include <wx/ffile.h>

#include <vector>

namespace
{
// The pieces in which the file is handed to the parser.
constexpr size_t kPieceSize = 64 * 1024;

bool ParseFile(wxFFile& file, DescriptorParser& parser, PackageDescriptor& descriptor)
{
    std::vector<char> piece(kPieceSize);
    for (;;)
    {
        const size_t got = file.Read(piece.data(), piece.size());
        if (file.Error())
            return false;
        const bool last = got < piece.size();
        if (!parser.Feed(piece.data(), got, last))
            return false;
        if (last)
            return parser.Result(descriptor);
    }
}
} // namespace

bool ReadPackageDescriptor(const wxString& path, PackageDescriptor& descriptor,
                           wxArrayString& installedPacks)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;

    DescriptorParser parser(installedPacks);
    return ParseFile(file, parser, descriptor);
}

bool ParsePackageDescriptor(const char* bytes, size_t length, PackageDescriptor& descriptor,
                            wxArrayString& installedPacks)
{
    DescriptorParser parser(installedPacks);
    return parser.Feed(bytes, length, true) && parser.Result(descriptor);
}
