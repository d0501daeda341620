# The harvester window and the adapters that give the subsystems its lists,
# its crawl controls and its knowledge-base fields: window files only.
list(APPEND VANTREL_GUI_SOURCES
  harvester/HarvesterCrawlWindow.cpp
  harvester/HarvesterKBSource.cpp
  harvester/HarvesterLists.cpp
  harvester/HarvesterRunWindow.cpp
  harvester/frmMain.cpp
  harvester/frmMain_crawl.cpp
  harvester/frmMain_lists.cpp
  harvester/frmMain_run.cpp
)
