#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialogs,
// the system's error reasons) in the interface language. The program's own
// texts come from the language table; these come from Qt's catalogues.

namespace brevanto {

// Installs Qt's catalogue of the language (0 German "qtbase_de", 2 Chinese
// "qtbase_zh_CN") in place of the one installed before; English, or any
// other number, uses Qt's built-in English texts. Open windows are told of
// the change. Returns false when the catalogue was not found (Debian package
// qt6-translations-l10n): the texts stay English then.
bool LoadQtTranslations(int language);

} // namespace brevanto
