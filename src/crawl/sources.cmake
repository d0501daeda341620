# Files of this subsystem: core ones (no Widgets) and window ones.
list(APPEND VANTREL_CORE_SOURCES
  crawl/CacheWalk.cpp
  crawl/CrawlState.cpp
  crawl/TempFolderPurge.cpp
  crawl/clsMemoryBlock.cpp
  crawl/CrawlRun.cpp
  crawl/PageIntake.cpp
)
list(APPEND VANTREL_GUI_SOURCES
  crawl/RunControl.cpp
  crawl/frmMessage.cpp
  crawl/frmTest.cpp
)
