#pragma once
// What FTP runs from this computer put on a server since the change list
// there ("siteinfo.zip") was last stored, kept in the program folder while
// they send: the files put in place whole, with the CRC-32 the change list
// gives them, and the upload copies (".<name>.tolvex-tmp-upload") whose
// transfer began and that were not yet renamed into place or removed. A run
// cut off (the program killed, the line lost) leaves the change list on the
// server behind what the server holds: the next run to the same place adds
// these files to the list it read, so that it sends only what is missing or
// changed, and removes the upload copies a cut transfer left, whatever it
// sends. The files count only against the change list they were put in
// place after: a list stored since (by this computer or another) voids them.
//
// One file a place (catalog, login, server and folder) in the folder
// "FtpPlaced" of the program folder, lines appended as the run goes (one
// write each, so that a kill leaves at most a last line without its end,
// which is not read):
//   Place=<catalog code> <address>   the place, first
//   List=<bytes>:<CRC-32> or none    the change list the files count against
//   Upload=<path>                    a transfer to this upload copy began
//   Gone=<path>                      the upload copy was renamed into place or removed
//   File=<CRC-32 text>\t<name>\t<path>  a file put in place whole (a change list's entry)
#include <string>
#include <vector>

class TFtpPlacedFiles {
public:
    // The change list on the server as a record names it: its bytes'
    // length and CRC-32; kNoList when the server has none.
    static std::string ListOf(const std::string& bytes);
    static constexpr const char* kNoList = "none";

    struct TFile {
        std::string Name;  // the change list's entry name ("\images\12.gif")
        std::string Crc;   // as the change list writes it
        std::string Path;  // on the server, below the starting folder
    };

    // ProgramFolder: the program folder; Place: the catalog code and where
    // the site goes ("shop ftp://web@host:21/www").
    TFtpPlacedFiles(const std::string& programFolder, std::string place);

    // Reads the record against the change list the server holds now (List
    // as ListOf gives it; empty when it could not be read). Files: those put
    // in place since that list was stored (none for another list, or an
    // unknown one); Uploads: the upload copies left on the server, paths
    // relative to the login folder.
    void Read(const std::string& list, std::vector<TFile>& files, std::vector<std::string>& uploads);
    // The change list on the server is now List and names every file put
    // in place so far: the record keeps only the upload copies left.
    void ListStored(const std::string& list);
    void UploadBegins(const std::string& path);
    void UploadGone(const std::string& path);
    void FilePlaced(const TFile& file);

    const std::string& FileName() const { return file_; }

private:
    // Appends Lines to the record, making it first when it is not there.
    void Append(const std::string& lines);
    // Writes the record anew: the place, the list and the upload copies left.
    void Rewrite();

    std::string file_;
    std::string place_;
    std::string list_;
    std::vector<std::string> uploads_;
};
