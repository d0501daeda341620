# Files of this subsystem: core ones (no Widgets) and window ones.
list(APPEND VANTREL_CORE_SOURCES
  crawl/CrawlRun.cpp
  crawl/PageIntake.cpp
)
list(APPEND VANTREL_GUI_SOURCES
  crawl/HarvesterCrawlWindow.cpp
)
