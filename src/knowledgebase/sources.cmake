# Files of this subsystem: core ones (no Widgets) and window ones.
list(APPEND VANTREL_CORE_SOURCES
  knowledgebase/KBFolder.cpp
  knowledgebase/KBWriter.cpp
  knowledgebase/clsIOFile.cpp
)
list(APPEND VANTREL_GUI_SOURCES
  knowledgebase/KBBrowser.cpp
  knowledgebase/KBDeletion.cpp
)
