// The document holds nothing: opening reads nothing and saving writes an empty file.
#pragma once

#include <afxwin.h>

class CquorbentDoc : public CDocument {
  DECLARE_DYNCREATE(CquorbentDoc)

 public:
  CquorbentDoc();
  virtual ~CquorbentDoc();
  virtual BOOL OnNewDocument();

 protected:
  DECLARE_MESSAGE_MAP()
};
