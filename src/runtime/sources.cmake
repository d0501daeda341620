# What every part of the program takes for granted: errors and their traps,
# windows-1252 text and files, profile files, the dictionary, timers, the
# yield, the system message box, the settings and file names as bytes. Qt
# Core only.
list(APPEND VANTREL_RUNTIME_SOURCES
  runtime/AnsiText.cpp
  runtime/FileNames.cpp
  runtime/MessageLoop.cpp
  runtime/NameBytes.cpp
  runtime/NumberedFiles.cpp
  runtime/ProfileFile.cpp
  runtime/RuntimeError.cpp
  runtime/ScriptingDictionary.cpp
  runtime/Settings.cpp
  runtime/SystemMessageBox.cpp
  runtime/TextFiles.cpp
  runtime/UrlText.cpp
  runtime/VbTimer.cpp
  runtime/ini.cpp
)
