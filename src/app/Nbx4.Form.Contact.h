#pragma once
// The contact window ("联系官方"): the places a user names when reporting a problem (the program
// folder, the data folder, the state folder, the error report file and the export examples folder),
// each in a read-only field with "复制网址" (to the clipboard) and "访问网址" (opened by the desktop).

#include "Nbx4.Form.Modal.h"

#include <QStringList>

#include <vector>

class QLineEdit;

struct TrecNbx4ContactPlace
{
    QString Caption;
    QString Location;
    bool bFolder = true;
};

// The five places of this installation, in the window's order.
std::vector<TrecNbx4ContactPlace> Contact_GetPlaces();

class TNbx4FormContact : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormContact(QWidget *AParent = nullptr);

    // The field's text selected and copied to the clipboard; opened by the desktop's handler.
    void CopyClick(int32_t AIndex);
    bool VisitClick(int32_t AIndex);

    std::vector<TrecNbx4ContactPlace> Places;
    std::vector<QLineEdit *> Fields;
    std::vector<QPushButton *> CopyButtons;
    std::vector<QPushButton *> VisitButtons;
};

void ExecuteContact();
