#pragma once

#include <QColor>
#include <QString>

namespace quorvel {

// Program-wide values that start-up sets and the working windows read.
struct ClientGlobals
{
    // The folder of the program file, with its trailing separator.
    QString programFolder;
    // The font name the windows were designed for; the windows keep the desktop's font.
    QString applicationFontName;
    // The campaign list's progress bar: foreground, background, abandoned campaign.
    QColor campaignFrontColor;
    QColor campaignBackgroundColor;
    QColor campaignAbandonedColor;
    // Offered by the list windows' export commands (".xlsx" and its file filter).
    QString exportExtension;
    QString exportFilter;

    static ClientGlobals &instance();
};

} // namespace quorvel
