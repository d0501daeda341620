# Files of this subsystem: core ones (no Widgets) and window ones.
list(APPEND VANTREL_CORE_SOURCES
  parsing/Import_Bookmark.cpp
  parsing/LinkRules.cpp
  parsing/ListRowIndex.cpp
  parsing/ParsingPatterns.cpp
  parsing/clsExtractor.cpp
)
list(APPEND VANTREL_GUI_SOURCES
)
