#pragma once
// The image dialog's "Image From Disk" tab: a picture file chosen with
// "Search" (the dialog's "OnlyImageFormat" is the file filter when given),
// or typed into the File field and taken with Enter or on leaving the
// field; stored as the file's extension says.
#include "editors/media/images/FrameImageSource.h"

class QLineEdit;
class QPushButton;

class TFrameImageDisk : public TFrameImageSource {
    Q_OBJECT
public:
    explicit TFrameImageDisk(TFrameSite& site);

protected:
    void BuildSourceRow(QBoxLayout& layout) override;
    std::string StoredMimeType() const override;
    void FileLoaded(const std::string& fileName) override;
    QString HintText() const override { return tr("Choose a picture file with Search, or type its path."); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search();
    // Reads the file typed into the field; true when there was one to read
    // (one that cannot be read is said, and the field shows the file shown).
    bool TakeTypedFile();

    QLineEdit* edtFileName_ = nullptr;
    QPushButton* btnSearch_ = nullptr;
    QString shownFile_;  // the file whose picture the tab shows
    bool taking_ = false;
};
