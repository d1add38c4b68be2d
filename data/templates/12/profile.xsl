<?xml version="1.0" encoding="utf-8"?>
<!--
  Body template of a partner-portal supplier's Company Profile page: the
  supplier profile of the company item (activity, legal status, year of
  foundation, employees, other information, picture), its export records,
  certificates and awards, and references, between the page's own texts;
  then cards leading to the pages below it, as on information pages.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tolvex="urn:tolvex:xml-generation"
    exclude-result-prefixes="tolvex">

  <!-- The supplier's profile and its lists: every object instance, one per row of a list. -->
  <tolvex:xml-generation-rule><TagName>Supplier</TagName><Action>AllObjects</Action><ItemId>Company</ItemId><ClassXmlTag>ZUDISupplierProfile</ClassXmlTag><ClassXmlTag>ZUDISupplierExport</ClassXmlTag><ClassXmlTag>ZUDISupplierCertificateAward</ClassXmlTag><ClassXmlTag>ZUDISupplierReferences</ClassXmlTag></tolvex:xml-generation-rule>
  <!-- The visible pages directly below this one, one Entry each. -->
  <tolvex:xml-generation-rule><TagName>SubPages</TagName><Action>Childs</Action><ItemId>currenttree</ItemId><ClassXmlTag>CommonNames</ClassXmlTag><ClassXmlTag>CommonWebPage</ClassXmlTag><ItemTagName>Entry</ItemTagName></tolvex:xml-generation-rule>

  <xsl:template name="body">
    <xsl:variable name="s" select="$page-root/Supplier"/>
    <xsl:variable name="p" select="$s/ZUDISupplierProfile[1]"/>
    <xsl:call-template name="page-heading"/>
    <xsl:call-template name="page-text"><xsl:with-param name="part">top</xsl:with-param></xsl:call-template>

    <xsl:variable name="activity"><xsl:call-template name="list-text"><xsl:with-param name="node" select="$p/TypeOfActivity[normalize-space()][1]"/></xsl:call-template></xsl:variable>
    <xsl:variable name="status"><xsl:call-template name="list-text"><xsl:with-param name="node" select="$p/LegalStatus[normalize-space()][1]"/></xsl:call-template></xsl:variable>
    <xsl:variable name="founded" select="$p/YearOfFoundation[. &gt; 0][1]"/>
    <xsl:variable name="employees" select="$p/TotalNumberOfEmployees[. &gt; 0][1]"/>
    <xsl:variable name="other"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$p/OtherInfo"/></xsl:call-template></xsl:variable>
    <xsl:variable name="picture" select="$p/SupplierImage[Image/ImageData/Size &gt; 0][1]"/>
    <xsl:variable name="facts" select="normalize-space(concat($activity, $status, $founded, $employees))"/>
    <xsl:if test="$facts or normalize-space($other) or $picture">
      <div class="detail supplier-profile">
        <xsl:if test="$picture">
          <div class="gallery-main">
            <xsl:call-template name="image">
              <xsl:with-param name="ref" select="$picture"/>
              <xsl:with-param name="alt"><xsl:call-template name="company-name"/></xsl:with-param>
              <xsl:with-param name="lazy" select="false()"/>
            </xsl:call-template>
          </div>
        </xsl:if>
        <xsl:if test="$facts or normalize-space($other)">
          <div>
            <xsl:if test="$facts">
              <dl class="facts">
                <xsl:call-template name="fact"><xsl:with-param name="label">type-of-activity</xsl:with-param><xsl:with-param name="value" select="$activity"/></xsl:call-template>
                <xsl:call-template name="fact"><xsl:with-param name="label">legal-status</xsl:with-param><xsl:with-param name="value" select="$status"/></xsl:call-template>
                <xsl:call-template name="fact"><xsl:with-param name="label">year-of-foundation</xsl:with-param><xsl:with-param name="value" select="$founded"/></xsl:call-template>
                <xsl:call-template name="fact"><xsl:with-param name="label">employees</xsl:with-param><xsl:with-param name="value" select="$employees"/></xsl:call-template>
              </dl>
            </xsl:if>
            <xsl:if test="normalize-space($other)">
              <p class="supplier-other"><xsl:call-template name="lines"><xsl:with-param name="text" select="$other"/></xsl:call-template></p>
            </xsl:if>
          </div>
        </xsl:if>
      </div>
    </xsl:if>

    <!-- A row counts with a product, a volume or a note: a year of 0 or a
         country alone is what an empty row holds. -->
    <xsl:variable name="exports" select="$s/ZUDISupplierExport[normalize-space(concat(ProductCode, Volume, Note))]"/>
    <xsl:if test="$exports">
      <section class="section" aria-labelledby="exports-title">
        <h2 id="exports-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">exports</xsl:with-param></xsl:call-template></h2>
        <xsl:variable name="c-product"><xsl:call-template name="res"><xsl:with-param name="id">product</xsl:with-param></xsl:call-template></xsl:variable>
        <xsl:variable name="c-year"><xsl:call-template name="res"><xsl:with-param name="id">year</xsl:with-param></xsl:call-template></xsl:variable>
        <xsl:variable name="c-volume"><xsl:call-template name="res"><xsl:with-param name="id">volume</xsl:with-param></xsl:call-template></xsl:variable>
        <xsl:variable name="c-country"><xsl:call-template name="res"><xsl:with-param name="id">country</xsl:with-param></xsl:call-template></xsl:variable>
        <xsl:variable name="c-note"><xsl:call-template name="res"><xsl:with-param name="id">note</xsl:with-param></xsl:call-template></xsl:variable>
        <div class="table-scroll" tabindex="0" role="group" aria-labelledby="exports-title">
          <table class="data-table stack-narrow">
            <thead>
              <tr>
                <th scope="col"><xsl:value-of select="$c-product"/></th>
                <th scope="col" class="number"><xsl:value-of select="$c-year"/></th>
                <th scope="col" class="number"><xsl:value-of select="$c-volume"/></th>
                <th scope="col"><xsl:value-of select="$c-country"/></th>
                <th scope="col"><xsl:value-of select="$c-note"/></th>
              </tr>
            </thead>
            <tbody>
              <xsl:for-each select="$exports">
                <tr>
                  <th scope="row"><xsl:value-of select="ProductCode"/></th>
                  <td class="number" data-label="{$c-year}"><xsl:value-of select="Year[. &gt; 0]"/></td>
                  <td class="number" data-label="{$c-volume}"><xsl:value-of select="normalize-space(concat(Volume, ' ', Unit))"/></td>
                  <td data-label="{$c-country}">
                    <xsl:if test="normalize-space(CountryCode)">
                      <xsl:call-template name="country-name"><xsl:with-param name="code" select="normalize-space(CountryCode)"/></xsl:call-template>
                    </xsl:if>
                  </td>
                  <td data-label="{$c-note}"><xsl:value-of select="Note"/></td>
                </tr>
              </xsl:for-each>
            </tbody>
          </table>
        </div>
      </section>
    </xsl:if>

    <xsl:variable name="awards" select="$s/ZUDISupplierCertificateAward[normalize-space(Name)]"/>
    <xsl:if test="$awards">
      <section class="section" aria-labelledby="certificates-title">
        <h2 id="certificates-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">certificates</xsl:with-param></xsl:call-template></h2>
        <ul class="supplier-rows">
          <xsl:for-each select="$awards">
            <li>
              <strong><xsl:value-of select="Name"/></strong>
              <xsl:variable name="kind"><xsl:call-template name="list-text"><xsl:with-param name="node" select="Type"/></xsl:call-template></xsl:variable>
              <xsl:variable name="when" select="Year[. &gt; 0]"/>
              <xsl:if test="normalize-space($kind) or $when">
                <xsl:text> (</xsl:text>
                <xsl:value-of select="normalize-space($kind)"/>
                <xsl:if test="normalize-space($kind) and $when">, </xsl:if>
                <xsl:value-of select="$when"/>
                <xsl:text>)</xsl:text>
              </xsl:if>
              <xsl:if test="normalize-space(Description)"><br/><xsl:value-of select="Description"/></xsl:if>
            </li>
          </xsl:for-each>
        </ul>
      </section>
    </xsl:if>

    <xsl:variable name="references" select="$s/ZUDISupplierReferences[normalize-space(Name)]"/>
    <xsl:if test="$references">
      <section class="section" aria-labelledby="references-title">
        <h2 id="references-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">references</xsl:with-param></xsl:call-template></h2>
        <ul class="supplier-rows">
          <xsl:for-each select="$references">
            <li>
              <strong><xsl:value-of select="Name"/></strong>
              <xsl:variable name="kind"><xsl:call-template name="list-text"><xsl:with-param name="node" select="Type"/></xsl:call-template></xsl:variable>
              <xsl:if test="normalize-space($kind)"> (<xsl:value-of select="normalize-space($kind)"/>)</xsl:if>
              <xsl:if test="normalize-space(Address)"><br/><xsl:value-of select="Address"/></xsl:if>
            </li>
          </xsl:for-each>
        </ul>
      </section>
    </xsl:if>

    <xsl:variable name="entries" select="$page-root/SubPages/Entry[CommonNames][not(CommonWebPage/NotVisible = 1)]"/>
    <xsl:if test="$entries">
      <section class="section" aria-labelledby="subpages-title">
        <h2 id="subpages-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">section-navigation</xsl:with-param></xsl:call-template></h2>
        <ul class="cards">
          <xsl:for-each select="$entries">
            <xsl:call-template name="card">
              <xsl:with-param name="href"><xsl:call-template name="page-url"><xsl:with-param name="id" select="CommonNames/@TreeItemId"/></xsl:call-template></xsl:with-param>
              <xsl:with-param name="title"><xsl:call-template name="text"><xsl:with-param name="nodes" select="CommonNames/ItemName"/></xsl:call-template></xsl:with-param>
              <xsl:with-param name="text"><xsl:call-template name="text"><xsl:with-param name="nodes" select="CommonWebPage/MetaDescription"/></xsl:call-template></xsl:with-param>
              <xsl:with-param name="heading">h3</xsl:with-param>
            </xsl:call-template>
          </xsl:for-each>
        </ul>
      </section>
    </xsl:if>
    <xsl:call-template name="page-text"><xsl:with-param name="part">bottom</xsl:with-param></xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
